#pragma once

#include <ftdi.h>
#include <libusb.h>

#include <cstdint>

// The libftdi and libusb calls the rail's bridge makes, gathered in one table so that a
// test can put a stand-in for the USB device behind the bridge. Every entry has the
// signature of the library function it stands for, except New, which is handed User so
// that a stand-in can find itself; the other calls reach a stand-in through the context
// or device it handed out.
struct brxTFtdiCalls
{
    void *User = nullptr;
    ftdi_context *(*New)(void *AUser) = nullptr;
    void (*Free)(ftdi_context *) = nullptr;

    int (*FindAll)(ftdi_context *, ftdi_device_list **, int AVendor, int AProduct) = nullptr;
    void (*ListFree)(ftdi_device_list *) = nullptr;
    int (*GetDeviceDescriptor)(libusb_device *, libusb_device_descriptor *) = nullptr;
    std::uint8_t (*GetBusNumber)(libusb_device *) = nullptr;
    std::uint8_t (*GetDeviceAddress)(libusb_device *) = nullptr;
    int (*GetStrings)(ftdi_context *, libusb_device *, char *AManufacturer, int AManufacturerLength,
                      char *ADescription, int ADescriptionLength, char *ASerial, int ASerialLength) = nullptr;

    int (*OpenDev)(ftdi_context *, libusb_device *) = nullptr;
    int (*Close)(ftdi_context *) = nullptr;
    int (*SetBitMode)(ftdi_context *, unsigned char AMask, unsigned char AMode) = nullptr;
    int (*SetBaudRate)(ftdi_context *, int ABaudRate) = nullptr;
    int (*SetLineProperty)(ftdi_context *, ftdi_bits_type, ftdi_stopbits_type, ftdi_parity_type) = nullptr;
    int (*SetFlowControl)(ftdi_context *, int AFlowControl) = nullptr;
    int (*PurgeReceive)(ftdi_context *) = nullptr;
    int (*PurgeTransmit)(ftdi_context *) = nullptr;
    int (*ReadData)(ftdi_context *, unsigned char *ABuffer, int ASize) = nullptr;
    int (*WriteData)(ftdi_context *, const unsigned char *AData, int ASize) = nullptr;

    // The libraries' own functions.
    static const brxTFtdiCalls &Library();
};
