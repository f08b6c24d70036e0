// The identifiers of Active Accessibility that the program, its tests and
// its GUI driver use, spelt out here: mingw's liboleacc.a resolves IID_IAccessible
// to an import thunk instead of the identifier's bytes, and every
// QueryInterface for it then fails with E_NOINTERFACE. The values are
// those of oleacc.h.
#pragma once

#include <windows.h>

#include <oleauto.h>

namespace kelmocut::shell {

inline constexpr IID iidAccessible{0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
inline constexpr IID iidAccPropServices{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
inline constexpr CLSID clsidAccPropServices{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
// PROPID_ACC_NAME: the name a control's accessible object is annotated with.
inline constexpr GUID propertyAccessibleName{
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

// A child id (CHILDID_SELF for the object itself) as IAccessible takes it.
inline VARIANT childIdVariant(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

}  // namespace kelmocut::shell
