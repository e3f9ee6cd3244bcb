#pragma once

// The bound of a test's wait for something that takes milliseconds when all is well: a page, an
// answer, a signal. A machine with every core busy, running the suite under the sanitizers, still
// meets it. A passing wait ends when its event comes, so only a failing one sits the bound out.
inline constexpr int WaitMs = 60000;
