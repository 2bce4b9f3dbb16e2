#pragma once
// A grid's repainting off while the guard lives and on again on every way out, so a fill that stops
// early never leaves the grid frozen. The callback may be empty (a logic without a window).
#include <functional>

class ReDrawOff {
public:
    explicit ReDrawOff(const std::function<void(bool on)>& redraw) : m_redraw(redraw)
    {
        if (m_redraw) m_redraw(false);
    }
    ~ReDrawOff()
    {
        if (m_redraw) m_redraw(true);
    }
    ReDrawOff(const ReDrawOff&) = delete;
    ReDrawOff& operator=(const ReDrawOff&) = delete;

private:
    const std::function<void(bool on)> m_redraw;
};
