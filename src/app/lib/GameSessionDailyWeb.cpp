// The browser's game session offers no scene "Daily": the solver that proves the day's level
// plays its games on threads, which the page has not got, so the level manager hides DAILY.
#include "app/lib/GameSession.h"

namespace dw {

void GameSession::offerDaily() {}

}  // namespace dw
