/*
 * Holds the current watcher as a plain pointer, without lock or ownership, so a watcher must be
 * unset before it is destroyed.
 */
#include "lumo/core/render/text_watch.h"

namespace {

TextWatcher* watching = nullptr;

}  // namespace

void WatchText(TextWatcher* watcher) { watching = watcher; }

TextWatcher* CurrentTextWatcher() { return watching; }
