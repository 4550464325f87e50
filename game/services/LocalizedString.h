#pragma once

// The game's one text lookup. The first call loads the strings file of the
// device language ("Localized_ja" for Japanese, "Localized_en" otherwise),
// once: a missing, empty or garbage file logs one line naming it and is not
// read again. A key without an entry comes back as the very pointer passed in. Returned
// texts stay valid for the life of the process. The comment is for readers.
const char* LocalizedString(const char* key, const char* comment);

// Empties the text table so the next lookup loads again. Only tests call it:
// the game itself never reloads its texts while it runs.
void LocalizedStringResetForTests();
