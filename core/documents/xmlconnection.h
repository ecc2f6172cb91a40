#pragma once

#include <QString>

namespace tolvaren {

// The connection to a folder of XML files of an XML source. The connection factory sets
// the folder and the connected flag directly, without any check.
class TXmlConnection
{
public:
    QString PathFiles;
    bool Connected = false;

    // The names, without folder, of the files matching "*.XML" in PathFiles (folders
    // excluded), one per line; the empty text when there are none.
    QString ListFiles() const;
};

} // namespace tolvaren
