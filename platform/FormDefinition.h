#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// A window definition: the window and every control with its stored settings,
// as data that each backend builds its controls from. Positions and sizes are
// pixels at the design density; fonts are points at that density.

// The system colours a definition may name; each backend maps them to its
// platform's own.
enum class TSystemColour { None, ButtonFace, Window, WindowText, Highlight };

// A colour: one of the system's, or red, green and blue of its own.
struct TColour {
    TSystemColour system = TSystemColour::None;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr TColour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return {TSystemColour::None, r, g, b};
    }
    static constexpr TColour System(TSystemColour colour) { return {colour, 0, 0, 0}; }
    constexpr bool IsSystem() const { return system != TSystemColour::None; }
    friend constexpr bool operator==(const TColour&, const TColour&) = default;
};

inline constexpr TColour clBtnFace = TColour::System(TSystemColour::ButtonFace);
inline constexpr TColour clWindow = TColour::System(TSystemColour::Window);
inline constexpr TColour clWindowText = TColour::System(TSystemColour::WindowText);
inline constexpr TColour clHighlight = TColour::System(TSystemColour::Highlight);
inline constexpr TColour clSkyBlue = TColour::Rgb(166, 202, 240);

struct TFontDefinition {
    std::string_view family{};
    int points = 8;
    bool bold = false;
    TColour colour = clWindowText;
};

enum class TControlKind { Button, Label, Memo, Panel, TreeView };

// How a caption stands in its control.
enum class TAlignment { Left, Centre };

// The tab order of a control that the Tab key passes over.
inline constexpr int NoTabStop = -1;

struct TControlDefinition {
    TControlKind kind = TControlKind::Label;
    std::string_view name{};
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The caption of a button, label or panel; a memo's first text.
    std::string_view text{};
    // Unset: the window's font.
    std::optional<TFontDefinition> font{};
    // The control's own background; unset: what its kind has on the platform
    // (button faces for buttons, the window colour for text boxes and trees,
    // the window's background for labels).
    std::optional<TColour> colour{};
    int tabOrder = NoTabStop;
    std::string_view accessibleName{};
    std::string_view accessibleDescription{};
    // A default button is pressed by Enter wherever the focus is in the window;
    // any button is pressed by Enter while it has the focus.
    bool defaultButton = false;
    TAlignment alignment = TAlignment::Left;
    // A label that sizes itself to its text, keeping its left and top edges.
    bool autoSize = false;
    // A tree's indent per level.
    int indent = 0;
};

struct TFormDefinition {
    std::string_view name{};
    std::string_view caption{};
    // The outer frame's top-left corner on the screen, placed exactly there.
    int left = 0;
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    TFontDefinition font{};
    TColour colour = clBtnFace;
    // The density the lengths and fonts are given for; on a screen of another
    // density the window scales in proportion.
    int pixelsPerInch = 96;
    std::span<const TControlDefinition> controls{};
};
