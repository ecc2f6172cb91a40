#pragma once

#include <QString>

class QNetworkReply;

namespace tolvaren {

// Why a request failed, in the program's words and with the address: the network library's
// own texts are English ("Operation canceled" for a transfer that went silent). `silentMs` is
// the silence after which the request was given up, for that case.
QString networkErrorText(const QNetworkReply &reply, int silentMs = 0);

} // namespace tolvaren
