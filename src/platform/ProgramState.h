#pragma once
// The program's state that lives for the whole run (globals, scripted seams, caches) puts itself
// back as at start-up through here. Each file that holds such state registers its reset beside it:
//     static const ProgramState::Registrar reset{[] { s_value = {}; }};
// so a new global comes with its line, and a test starts from the same state whatever ran before.
#include <functional>

namespace ProgramState {

struct Registrar {
    explicit Registrar(std::function<void()> reset);
};

// Runs every registered reset, in the order they were registered.
void ResetAll();

} // namespace ProgramState
