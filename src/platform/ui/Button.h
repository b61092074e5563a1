#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/HandlerBinding.h"

namespace dw {

// A control that calls the handler bound in the scene file when it is clicked: pressed and
// released over it.
class Button : public Component {
public:
    ~Button() override;

    HandlerBinding onClick;
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float cornerRadius = 20.0f;
    // Played on every click, routed to the mixer group `soundGroup`; none when empty.
    std::string sound;
    std::string soundGroup;

    bool pressed = false;
    int clicks = 0;
    void click();
    bool shown() const;

protected:
    void onAttach() override;
};

// An on/off control; the game sets its state to show a choice.
class Toggle : public Component {
public:
    bool isOn = false;
    Vec4 color{1.0f};
};

}  // namespace dw
