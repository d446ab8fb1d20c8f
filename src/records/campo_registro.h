// Field tables of the save records: one list per record, used both to write and to read.
//
// Each record declares its fields once (name, member) in declared order; the same table
// turns the record into an engine::SerialRecord and fills a record from one. Reading is
// tolerant by design: a field the file lacks (an older build) keeps the record's default,
// a field the table lacks (a newer build) is skipped, and a field stored with another
// type than the table's is treated as missing. That keeps old saves playable without a
// separate upgrade pass; see docs/saves.md.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/storage/serializer.h"

/// Maps a record member type to the serializer's value type.
template <class T>
struct TipoSerial;
template <>
struct TipoSerial<std::int32_t> {
    static constexpr engine::SerialType tipo = engine::SerialType::Int;
};
template <>
struct TipoSerial<float> {
    static constexpr engine::SerialType tipo = engine::SerialType::Float;
};
template <>
struct TipoSerial<bool> {
    static constexpr engine::SerialType tipo = engine::SerialType::Bool;
};
template <>
struct TipoSerial<std::optional<std::string>> {
    static constexpr engine::SerialType tipo = engine::SerialType::Text;
};
template <>
struct TipoSerial<std::vector<std::int32_t>> {
    static constexpr engine::SerialType tipo = engine::SerialType::IntList;
};
template <>
struct TipoSerial<std::vector<float>> {
    static constexpr engine::SerialType tipo = engine::SerialType::FloatList;
};
template <>
struct TipoSerial<std::vector<bool>> {
    static constexpr engine::SerialType tipo = engine::SerialType::BoolList;
};
// Text lists are kept as plain strings in the records (nothing in the game needs a null
// entry); they are written as a text list and a null entry read back becomes "".
template <>
struct TipoSerial<std::vector<std::string>> {
    static constexpr engine::SerialType tipo = engine::SerialType::TextList;
};

/// One row of a record's field table: its name, its type, and how to get and set it.
template <class R>
struct CampoRegistro {
    std::string nome;                                            ///< field name as stored
    engine::SerialType tipo;                                     ///< stored type
    std::function<engine::SerialValue(const R&)> obter;          ///< getter
    std::function<void(R&, const engine::SerialValue&)> definir;  ///< setter; value has `tipo`
};

namespace detalhe_registro {

inline engine::SerialValue paraSerial(const std::vector<std::string>& v) {
    std::vector<std::optional<std::string>> out(v.begin(), v.end());
    return out;
}
template <class T>
engine::SerialValue paraSerial(const T& v) {
    return engine::SerialValue(std::in_place_type<T>, v);
}

inline void deSerial(const engine::SerialValue& s, std::vector<std::string>& v) {
    const auto& in = std::get<std::vector<std::optional<std::string>>>(s);
    v.clear();
    v.reserve(in.size());
    for (const auto& t : in) v.push_back(t.value_or(std::string()));
}
template <class T>
void deSerial(const engine::SerialValue& s, T& v) {
    v = std::get<T>(s);
}

}  // namespace detalhe_registro

/// A table row bound to a public member of the record.
template <class R, class T>
CampoRegistro<R> campo(const char* nome, T R::*membro) {
    static_assert(std::is_same_v<decltype(TipoSerial<T>::tipo), const engine::SerialType>,
                  "no stored type for this member");
    return CampoRegistro<R>{
        nome, TipoSerial<T>::tipo,
        [membro](const R& r) { return detalhe_registro::paraSerial(r.*membro); },
        [membro](R& r, const engine::SerialValue& v) { detalhe_registro::deSerial(v, r.*membro); }};
}

/// The serial form of `registro`: its class name and every table field in table order.
template <class R>
engine::SerialRecord paraRegistroSerial(const R& registro, const std::string& nomeClasse,
                                        const std::vector<CampoRegistro<R>>& tabela) {
    engine::SerialRecord out;
    out.className = nomeClasse;
    out.fields.reserve(tabela.size());
    for (const auto& c : tabela) out.fields.push_back(engine::SerialField{c.nome, c.obter(registro)});
    return out;
}

/// Fills `registro` (already at its defaults) from the fields of `serial` it recognises.
/// Returns how many table fields were found with the right type.
template <class R>
int deRegistroSerial(const engine::SerialRecord& serial, const std::vector<CampoRegistro<R>>& tabela,
                     R& registro) {
    int achados = 0;
    for (const auto& c : tabela) {
        const engine::SerialField* f = serial.find(c.nome);
        if (!f || f->type() != c.tipo) continue;
        c.definir(registro, f->value);
        ++achados;
    }
    return achados;
}
