#pragma once
// The options of one field-value request, handed by reference to an
// element's Retorna_Val_Campo_Global2 and on to the element's formatting.
// A plain record: callers build it on the stack and set what they need.

#include <cstdint>

struct TParamsRetValCampo {
    // The four leading flags, in the order of the four-flag constructor.
    bool inSI = true;        // keep the number in the internal unit of its magnitude
    bool withUnit = false;   // append a blank and the unit name to the text
    bool flag3 = false;
    bool flag4 = false;
    uint32_t word = 0;       // the caller's own word
    bool edit = false;       // set only by the property editor when it fetches a value to edit
    bool flag7 = false;
    bool noText = false;     // convert the number only, leave the text alone
    bool localDecimal = true;  // the user's decimal character rather than a point
    int32_t number = 0;
    int32_t index = -1;      // a point or sub-element of the element; -1 for none
    bool sinExtension = false;  // a file name without its extension
    int32_t anidado = 0;     // how deep the request was handed down to sub-elements

    TParamsRetValCampo() = default;
    TParamsRetValCampo(bool a, bool b, bool c, bool d) : inSI(a), withUnit(b), flag3(c), flag4(d) {}
};
