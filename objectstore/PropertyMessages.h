#pragma once
// The texts of the property classes: creation failures, list read failures,
// refused ranges and the text forms of the compound kinds.

namespace propmsg {

inline constexpr const char* KindNotSupported = "Die angeforderte Eigenschaftsart wird nicht unterstützt.";
inline constexpr const char* UnicodeNotEnabled = "Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!";
inline constexpr const char* CreatePropertyFailed =
    "Beim Erzeugen einer Eigenschaft vom Typ %s ist ein Fehler aufgetreten.";
inline constexpr const char* CreateValueFailed =
    "Beim Erzeugen eines Eigenschaftswertes vom Typ %s ist ein Fehler aufgetreten.";
inline constexpr const char* PropertyListFailed =
    "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.";
inline constexpr const char* ShortListFailed =
    "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.";
inline constexpr const char* CalcInternRetired = "Die Eigenschaftsart pkCalcIntern wird nicht mehr unterstützt!";
inline constexpr const char* CalcLevelRetired = "Die Eigenschaftsart pkCalcLevel wird nicht mehr unterstützt!";
// Not a text of the system: the inner reason of a record whose kind has no
// class; the reader reports it as the list read failure.
inline constexpr const char* KindWithoutClass = "property kind without class";
// Likewise: a list whose records are not as many as its stored count says.
inline constexpr const char* RecordCountDiffers = "record count differs from the stored count";

inline constexpr const char* MinimumAboveValue =
    "Der neue Minimalwert ist größer als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen Wert, bevor der "
    "Minimalwert auf den gewünschten Wert gesetzt werden kann.";
inline constexpr const char* MaximumBelowValue =
    "Der neue Maximalwert ist kleiner als der aktuelle Wert. Bitte ändern Sie zuerst den aktuellen Wert, bevor der "
    "Maximalwert auf den gewünschten Wert gesetzt werden kann.";
inline constexpr const char* MaximumBelowMinimum = "Der neue Maximalwert ist kleiner als der neue Minimalwert!";

inline constexpr const char* ErrorPropertyName = "Fehler";
inline constexpr const char* GraphicLinkText = "Grafikverknüpfung";
inline constexpr const char* ImageText = "Image";
inline constexpr const char* TableText = "Tabelle";
inline constexpr const char* ChoiceText = "Auswahleigenschaft";
inline constexpr const char* StreamText = "Stream";
inline constexpr const char* MultiListText = "Multiliste";

}  // namespace propmsg
