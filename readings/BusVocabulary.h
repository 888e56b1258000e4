#pragma once
// The words and phrases of route-bus announcements that the voice must read
// right whatever MeCab's dictionary makes of them: お降りの方 (not "rain" and
// "direction"), 〜行き as ユキ, the fare and boarding words, the parts of
// stop names (〜口, 〜入口, 〜丁目).

#include "readings/ReadingRules.h"

#include <QList>

namespace yorne {

// The built-in rules, in no particular order.
const QList<ReadingRule>& busVocabulary();

// A table of the built-in rules alone.
ReadingTable busReadingTable();

} // namespace yorne
