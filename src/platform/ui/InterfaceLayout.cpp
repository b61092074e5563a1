/*
 * Adjusts the interface elements of a scene in two passes. The first sets the width of elements
 * whose labels list possible texts, clears old nudges and notes the screen rectangles of visible
 * elements that keep apart. The second groups those rectangles into rows by overlapping heights
 * and spreads each row sideways. Results go into the elements as fittedWidth and nudge; nothing is
 * kept between calls.
 */
#include "platform/ui/InterfaceLayout.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"

namespace dw {

namespace {

// Characters, not bytes: a multi-byte character is one glyph.
size_t glyphCount(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of é count
    // as one.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void fitToText(UiElement& element, const Label& label, const TextMeasure& measure) {
    if (label.fitTexts.empty()) {
        element.fittedWidth = 0.0f;
        return;
    }
    const float k = element.scale();
    const float pixelHeight = label.fontSize * k;
    float widest = measure(label.drawnText(), pixelHeight, label.bold).x;
    for (const std::string& text : label.fitTexts) {
        widest = std::max(widest, measure(text, pixelHeight, label.bold).x);
    }
    // Texts are measured in screen pixels and divided back by the scale: at scale 2, a widest text
    // of 100 pixels with padding 8 gives 50 + 16 = 66.
    element.fittedWidth = widest / k + 2.0f * label.fitPadding;
}

struct Placed {
    UiElement* element;
    ScreenRect rect;
};

// One row of labels, sorted by their centres: each moves as little as it can (least squares)
// while each keeps `gap` to the next. With the row's lefts taken less the widths before them
// the order becomes the only constraint, which pooling adjacent violators solves exactly.
void spreadRow(std::vector<Placed>& row, float gap, float screenWidth) {
    std::sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) {
        return a.rect.center().x < b.rect.center().x;
    });
    // Two labels 100 wide with lefts 0 and 60 and a gap of 4 have 0 and 104 before them, so their
    // reduced lefts are 0 and -44. These are out of order and pool to the mean -22, and adding the
    // widths back gives lefts -22 and 82, exactly 4 apart.
    std::vector<float> before(row.size(), 0.0f);
    for (size_t i = 1; i < row.size(); ++i) {
        before[i] = before[i - 1] + row[i - 1].rect.size().x + gap;
    }
    struct Pool {
        float sum;
        size_t count;
        float mean() const { return sum / static_cast<float>(count); }
    };
    std::vector<Pool> pools;
    for (size_t i = 0; i < row.size(); ++i) {
        pools.push_back({row[i].rect.min.x - before[i], 1});
        // A merge lowers the mean of the earlier pool, which may then fall below the pool before
        // it, so merging goes on backwards until the means are in order.
        while (pools.size() > 1 && pools[pools.size() - 2].mean() > pools.back().mean()) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].count += pools.back().count;
            pools.pop_back();
        }
    }
    std::vector<float> lefts;
    for (const Pool& pool : pools) {
        lefts.insert(lefts.end(), pool.count, pool.mean());
    }
    for (size_t i = 0; i < row.size(); ++i) {
        lefts[i] += before[i];
    }
    // A row that fits on the screen is kept on it.
    const float left = lefts.front();
    const float right = lefts.back() + row.back().rect.size().x;
    float shift = 0.0f;
    // As the row fits, bringing one end back onto the screen cannot push the other off. The
    // example row spans 204 from -22, so on a wide enough screen it shifts by 22 to lefts 0 and
    // 104. A row wider than the screen is not shifted.
    if (right - left <= screenWidth) {
        shift = left < 0.0f ? -left : std::min(0.0f, screenWidth - right);
    }
    for (size_t i = 0; i < row.size(); ++i) {
        row[i].element->nudge = {lefts[i] + shift - row[i].rect.min.x, 0.0f};
    }
}

bool sameRow(const ScreenRect& a, const ScreenRect& b) {
    // The comparisons are strict, so rectangles that only touch, such as heights 0 to 10 and 10 to
    // 20, do not share a row.
    return a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

Vec2 InterfaceLayout::estimate(const std::string& text, float pixelHeight, bool bold) {
    const float perGlyph = (bold ? 0.72f : 0.64f) * pixelHeight;
    return {perGlyph * static_cast<float>(glyphCount(text)), text.empty() ? 0.0f : pixelHeight};
}

void InterfaceLayout::arrange(Scene& scene, const TextMeasure& measure) {
    // The conditional yields a temporary, which this reference keeps alive until the function
    // returns.
    const TextMeasure& sizeOf = measure ? measure : TextMeasure{&InterfaceLayout::estimate};
    std::vector<Placed> apart;
    float screenWidth = 0.0f;
    for (const SceneObject& object : scene.objects()) {
        UiElement* element = object.get<UiElement>();
        if (!element) {
            continue;
        }
        if (const Label* label = object.get<Label>()) {
            fitToText(*element, *label, sizeOf);
        }
        // Cleared on every call, so a label that no longer has a neighbour in its row returns to
        // its own place.
        element->nudge = Vec2{0.0f};
        if (element->keepApart && object.active() && element->visible()) {
            apart.push_back({element, element->screenRect()});
            screenWidth = element->world().screenSize().x;
        }
    }
    // Rows: labels joined by overlapping heights, each row spread on its own.
    std::vector<size_t> rowOf(apart.size());
    std::iota(rowOf.begin(), rowOf.end(), size_t{0});
    for (size_t i = 0; i < apart.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (sameRow(apart[i].rect, apart[j].rect)) {
                // Copied first because the loop overwrites rowOf[i] too. The whole group of i
                // takes the number of j, so labels at heights 0 to 10 and 20 to 30 end in one row
                // when a third spans 8 to 22.
                const size_t from = rowOf[i];
                for (size_t& row : rowOf) {
                    row = row == from ? rowOf[j] : row;
                }
            }
        }
    }
    for (size_t row = 0; row < apart.size(); ++row) {
        std::vector<Placed> members;
        for (size_t i = 0; i < apart.size(); ++i) {
            if (rowOf[i] == row) {
                members.push_back(apart[i]);
            }
        }
        // Numbers emptied by merging have no members, and a label alone in its row keeps its zero
        // nudge.
        if (members.size() > 1) {
            spreadRow(members, kGap * members.front().element->scale(), screenWidth);
        }
    }
}

}  // namespace dw
