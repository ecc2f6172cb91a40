#pragma once

#include <QString>

namespace tolvaren {

// Protection of the user names and passwords kept in settings: sealed with a secret-key
// box under a machine key file, so that the daemon's account can open what the desktop
// user stored. The stored form is base64 of nonce and ciphertext; an empty text stays
// empty both ways.

// The key file: TOLVAREN_KEY_FILE when set, else Tolvaren.key in the home folder. The first
// ScrambleText creates it with mode 0640 and the group of the folder that holds it (give
// the home folder the daemon's group). Reading never creates it: a missing key, one that
// others may access, or one the account cannot read is an Error that says how to fix it.
QString secretKeyPath();

QString ScrambleText(const QString &text);
// Raises tolvaren::Error naming `settingName` (when given) for a value that cannot be
// opened, for example one sealed on another machine; never returns a wrong secret.
QString UnscrambleText(const QString &stored, const QString &settingName = {});

// Forgets the cached key, for tests that switch key files.
void resetSecretKeyCache();

} // namespace tolvaren
