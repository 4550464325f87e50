#pragma once

// The text of a key in the device language, from the texts of the game's
// context (GameTexts); a key without an entry comes back as the very pointer
// passed in. Returned texts stay valid for the life of the process. The
// comment is for readers.
const char* LocalizedString(const char* key, const char* comment);

// Empties the text table so the next lookup loads again. Only tests call it:
// the game itself never reloads its texts while it runs.
void LocalizedStringResetForTests();
