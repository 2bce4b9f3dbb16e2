#pragma once
// A test program that dies of a signal says which test it was in and where, on standard error,
// before it dies as it would have: a crash in a shuffled run otherwise leaves an empty log.
namespace CrashReport {
void Install();
}
