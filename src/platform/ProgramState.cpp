#include "platform/ProgramState.h"

#include <vector>

namespace ProgramState {

namespace {
std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets; // built on first use: registrars run at static init
    return resets;
}
} // namespace

Registrar::Registrar(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAll()
{
    for (const auto& reset : Resets()) reset();
}

} // namespace ProgramState
