/*
 * Fills one constant table with the libftdi and libusb functions and hands out a reference to it,
 * so that calls made through the table reach the real USB libraries.
 */
#include "camera/stackshot/brxTFtdiCalls.h"

namespace {

// ftdi_new takes no argument while the table's New entry is handed User, so this adapter drops it.
ftdi_context *NewContext(void *)
{
    return ftdi_new();
}

constexpr brxTFtdiCalls LibraryCalls = {
    .User = nullptr,
    .New = NewContext,
    .Free = ftdi_free,
    .FindAll = ftdi_usb_find_all,
    .ListFree = ftdi_list_free2,
    .GetDeviceDescriptor = libusb_get_device_descriptor,
    .GetBusNumber = libusb_get_bus_number,
    .GetDeviceAddress = libusb_get_device_address,
    .GetStrings = ftdi_usb_get_strings,
    .OpenDev = ftdi_usb_open_dev,
    .Close = ftdi_usb_close,
    .SetBitMode = ftdi_set_bitmode,
    .SetBaudRate = ftdi_set_baudrate,
    .SetLineProperty = ftdi_set_line_property,
    .SetFlowControl = ftdi_setflowctrl,
    .PurgeReceive = ftdi_tciflush,
    .PurgeTransmit = ftdi_tcoflush,
    .ReadData = ftdi_read_data,
    .WriteData = ftdi_write_data,
};

} // namespace

const brxTFtdiCalls &brxTFtdiCalls::Library()
{
    return LibraryCalls;
}
