/*
 * Forwards title, caption and splash requests to callbacks kept in one shared Hooks, skipping a
 * request whose callback is empty.
 */
#include "core/Shell.h"

#include "platform/ProgramState.h"

namespace Shell {
namespace {
Hooks& Current()
{
    static Hooks hooks;
    return hooks;
}
const ProgramState::Registrar reset{[] { Current() = Hooks(); }};
} // namespace

// Replaces the whole set, so a callback left empty here drops the earlier one.
void SetHooks(Hooks hooks) { Current() = std::move(hooks); }
void ClearHooks() { Current() = Hooks(); }

void SetHeaderTitle(const QString& title)
{
    if (Current().setHeaderTitle) Current().setHeaderTitle(title);
}

void SetCaption(const QString& caption)
{
    if (Current().setCaption) Current().setCaption(caption);
}

void ShowSplash()
{
    if (Current().showSplash) Current().showSplash();
}

} // namespace Shell
