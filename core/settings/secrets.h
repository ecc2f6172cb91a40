#pragma once

#include <QString>

namespace tolvaren {

// Protection of the user names and passwords kept in settings: sealed with a secret-key
// box under a machine key file, so that the daemon's account can open what the desktop
// user stored. The stored form is base64 of nonce and ciphertext; an empty text stays
// empty both ways.

// The key file: TOLVAREN_KEY_FILE when set, else Tolvaren.key in the home folder. It is
// created with mode 0600 on first use.
QString secretKeyPath();

QString ScrambleText(const QString &text);
// Raises tolvaren::Error naming `settingName` (when given) for a value that cannot be
// opened, for example one sealed on another machine; never returns a wrong secret.
QString UnscrambleText(const QString &stored, const QString &settingName = {});

// Forgets the cached key, for tests that switch key files.
void resetSecretKeyCache();

} // namespace tolvaren
