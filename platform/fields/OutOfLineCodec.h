#pragma once

namespace tf {

class ContentReader;
class ContentValue;
class ContentWriter;
struct FieldType;

// No specialisation: the type cannot be a content field.
template <class T>
struct ValueCodec;

// The codec of a type whose content form is read and written in a .cpp: its header says
// `template <> struct ValueCodec<T> : OutOfLineCodec<T> {};` and needs nothing of the field
// machinery but these declarations; the .cpp defines the three functions for T.
template <class T>
struct OutOfLineCodec {
    static void Read(const ContentValue& value, T& out, ContentReader& reader);
    static ContentValue Write(const T& value, ContentWriter& writer);
    static FieldType Type();
};

}  // namespace tf
