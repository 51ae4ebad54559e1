#pragma once

#include <QString>

// Sends AData as one UDP datagram (UTF-8) to AAddress (an address or a host name) and
// APort from the calling thread. False when the address cannot be resolved or the
// datagram could not be sent.
bool SendUdpText(const QString &AAddress, quint16 APort, const QString &AData);
