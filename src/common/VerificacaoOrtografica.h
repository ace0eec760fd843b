#pragma once

// The spelling check of a window's text column, in the interface language, with the user's
// personal word list. Any window offers it by handing over a target: the quantity map, the
// measurement reports, the maps and the extra-works list as well as the unit-price list.

#include <QString>

#include <functional>
#include <vector>

namespace ui {
class FlexGrid;
}

// What a window lets the check read and store: the rows of its text column.
class AlvoOrtografia
{
public:
    virtual ~AlvoOrtografia() = default;
    virtual int primeiraLinha() const = 0; // the first data row (the grid's fixed rows before it)
    virtual int numeroLinhas() const = 0;  // the grid's row count
    virtual QString texto(int linha) const = 0;
    // Stores a corrected text through the window's own commit, as a typed edit would (one undo
    // step); false when it was refused, and the window has said why.
    virtual bool grava(int linha, const QString &texto) = 0;
    // Brings the row into view while it is checked.
    virtual void mostra(int) {}
    // The document cannot be written: the check does not start.
    virtual bool bloqueado() const { return false; }
};

// The target every window hands over: the rows of one column of its grid from the first data
// row, or a list of its cells with their texts as they stood before the check. Each text checked
// is brought into view; a correction goes through grava, the window's own commit.
class OrtografiaGrelha final : public AlvoOrtografia
{
public:
    using Leitura = std::function<QString(int linha)>;
    using Gravacao = std::function<bool(int linha, int coluna, const QString &texto)>;
    struct Celula
    {
        int linha;
        int coluna;
        QString texto;
    };

    // texto empty: the grid's own text of the cell.
    OrtografiaGrelha(ui::FlexGrid &grelha, int coluna, Leitura texto, Gravacao grava, std::function<bool()> bloqueado = {});
    OrtografiaGrelha(ui::FlexGrid &grelha, std::vector<Celula> celulas, Gravacao grava, std::function<bool()> bloqueado = {});

    int primeiraLinha() const override;
    int numeroLinhas() const override;
    QString texto(int linha) const override;
    bool grava(int linha, const QString &texto) override;
    void mostra(int linha) override;
    bool bloqueado() const override;

private:
    ui::FlexGrid &m_grelha;
    const int m_coluna = -1;
    const bool m_porCelulas = false;
    const std::vector<Celula> m_celulas;
    const Leitura m_texto;
    const Gravacao m_grava;
    const std::function<bool()> m_bloqueado;
};

namespace VerificacaoOrtografica {

// The dictionary's language for the interface language.
QString LinguaActual();
// The personal word list in the user's configuration folder.
QString DicionarioPessoal();
// Asks, then checks every row from the first data row to the last; only rows whose text changed
// are stored. Cancel in the spelling question ends the check and stores nothing of that row.
void Verifica(AlvoOrtografia &alvo);

} // namespace VerificacaoOrtografica
