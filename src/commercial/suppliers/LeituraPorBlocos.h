#pragma once

#include "platform/db/RowReader.h"

#include <QObject>
#include <QtGlobal>

#include <cstddef>
#include <exception>
#include <functional>
#include <vector>

// The rows of a long list read as the grid asks for them: the list knows its records' IDs at
// opening and reads a record's fields the first time one of its cells is read, with a block of
// those beside it. A block is as long as all the blocks read before it (at least kBloco rows), so
// a sweep over the whole list (a sort, a search, a sum, a copy) takes a few reads however long it
// is, while an opening reads the rows on show. Over a link to a database server the opening pays
// for the rows the user sees, not for a firm's every document.
class LeituraPorBlocos
{
public:
    static constexpr std::size_t kBloco = 256;
    // Reads the records at places primeiro..fim-1 that are not read yet (and marks each it read);
    // throws the database layer's error.
    using Le = std::function<void(std::size_t primeiro, std::size_t fim)>;
    // A later read that failed, told once: the rows it left stay empty.
    using Avisa = std::function<void(std::exception_ptr)>;

    LeituraPorBlocos(std::size_t linhas, Le le, Avisa avisa);
    // A failure told by diz after the grid is done asking, not from inside its painting, while
    // janela stands.
    static Avisa Diferido(QObject *janela, std::function<void(const std::exception &)> diz);

    std::size_t linhas() const { return m_lidas.size(); }
    bool lida(std::size_t i) const { return m_lidas[i]; }
    bool todasLidas() const { return m_nLidas == linhas(); }
    void marca(std::size_t i);
    // Row i read, with its block.
    void garante(std::size_t i);

    // The IDs a query of runs gives, highest first: each row of r is a run's highest ID and its
    // length, highest run first. A table's IDs mostly follow one another, so a firm's documents
    // come as a few runs, not an ID each.
    static std::vector<qint64> IdsDasSequencias(db::RowReader &r);
    // Walks the rows of r, whose first column is an ID, the IDs falling, along the places
    // primeiro..fim-1, whose IDs id gives, falling too: faz(place) for each row whose ID is that
    // place's, r standing on it. A record entered since the places were read is not among them,
    // and one gone since leaves its place out.
    static void PorLugares(db::RowReader &r, std::size_t primeiro, std::size_t fim, const std::function<qint64(std::size_t)> &id,
                           const std::function<void(std::size_t)> &faz);

private:
    void le(std::size_t primeiro, std::size_t fim);

    std::vector<bool> m_lidas;
    std::size_t m_nLidas = 0;
    Le m_le;
    Avisa m_avisa;
    bool m_avisou = false;
    bool m_lendo = false;
};
