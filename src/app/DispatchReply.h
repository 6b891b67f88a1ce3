#pragma once

#include <QByteArray>

class AppContext;

// Splits one chunk received on serviceClient into fields and routes it by its verb.
// Returns when the handling is over, including any notice it opened.
void dispatchReply(AppContext &context, const QByteArray &chunk);
