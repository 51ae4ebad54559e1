/*
 * Binds the library's functions through a constant table with one row per function, pairing the
 * exported name with a captureless lambda that casts the address to the right type and stores it.
 */
#include "camera/canon/brxTEdsdkFunctions.h"

#include "camera/canon/brxTEdsdkModule.h"

namespace {

// One function to bind: its exported name and where its address goes.
struct Slot
{
    const char *FName;
    void (*FStore)(brxTEdsdkFunctions &AFunctions, void *AAddress);
};

#define BRX_EDSDK_BIND_ROW(name)                                                                             \
    Slot{#name, [](brxTEdsdkFunctions &AFunctions, void *AAddress) {                                         \
             AFunctions.FEP##name = reinterpret_cast<name##Proc *>(AAddress);                                \
         }},
constexpr Slot Slots[] = {BRX_EDSDK_FUNCTIONS(BRX_EDSDK_BIND_ROW)};
#undef BRX_EDSDK_BIND_ROW

} // namespace

QStringList brxTEdsdkFunctions::Bind(const brxTEdsdkModule &AModule)
{
    QStringList missing;
    for (const Slot &slot : Slots) {
        void *address = AModule.Symbol(slot.FName);
        // Stored even when null, so binding again to another module leaves no address from the
        // previous one.
        slot.FStore(*this, address);
        if (!address)
            missing.append(QString::fromLatin1(slot.FName));
    }
    return missing;
}
