#pragma once
// Empties the window system's event queue before a test injects its own events. SDL ends a poll at the
// marker it puts behind the events of one pump, so a single empty answer does not mean an empty queue
// (events queued behind the marker, such as a closed window's last ones, come on the next poll); two empty
// answers in a row do.

// `next` takes one event and answers whether there was one.
template <typename Next>
void DrainEvents(Next next) {
  int empty = 0;
  for (int i = 0; empty < 2 && i < 10000; ++i) empty = next() ? 0 : empty + 1;
}
