#pragma once
// The model's stored codes, named once: every reader and writer of these columns uses these names.

// Draw numbers from here up are carry-over copies parked outside the running order.
inline constexpr int ParkedDrawNumber = 9999;

// EventDraw.RunStatus.
enum RunStatus : int {
    NotRun = 0,
    NoTime = 3,
    ValidRun = 5, // run with a valid time or score: the only status that is placed
};

// The orders an event's entry list loads in (clsEvent::LoadEntries and the rotation loaders).
enum LoadSort : int {
    SortDraw = 1,               // draw number, entry id
    SortAsEntered = 2,          // display order
    SortResults = 3,            // valid runs first, head penned, final time
    SortOwnThenCarryOver = 4,   // own entries before carry-over copies, then draw, display order
    SortDrawDescending = 5,
    SortOwnThenCarryOverId = 6, // own entries before carry-over copies, then draw, entry id
    SortAveragedResults = 7,    // results of an averaged event: final time plus handicap
};

// Events.EventNextDrawOrder: how a further go draws its running order from the go before.
enum NextDrawOrder : int {
    NextLowHigh = 1,
    NextHighLow = 2,
    NextRandom = 3,
    NextOriginal = 4,
    NextReverse = 5,
};
