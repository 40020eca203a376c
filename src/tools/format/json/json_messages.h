#pragma once
// The parser's messages in the interface language. The engine reports in English (the CLI prints
// that); every message form is a catalogue key whose en-US text is the engine's English wording, with
// {found} where the message names what was found, and the position as the key "atPosition"
// ({message}, {line}, {column}). The view recognises a message by its en-US form and shows the same
// key in the current locale; a message of no known form is shown as it came.

#include <QString>

namespace qb::views {

QString localizedJsonMessage(const QString& english);

}  // namespace qb::views
