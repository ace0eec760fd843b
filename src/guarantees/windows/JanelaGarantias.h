#pragma once

#include "common/grid/JanelaGrelha.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CommandB;

// One list window of the guarantees: a read-only grid over a strip of controls, "Sair" at its
// right. Rows carry the Id of their record as row data; nothing stays open between loads. Copy
// skips hidden lines; Esc closes as "Sair" does, which stores the window's size when it has size
// keys. The user needs the complaints right to see any of them.
class JanelaGarantias : public JanelaGrelha
{
    Q_OBJECT

public:
    struct Coluna
    {
        QString cabecalho;
        double largura = 0;  // share of the grid's width less 320 twips
        int alinhamento = -1; // a FlexGrid alignment; -1 the grid's own
    };

    CommandB *Ok = nullptr;

    Q_INVOKABLE void Copiar();
    void Ok_Click();

    // The lines a copy takes: the selected block, hidden lines left out.
    QString TextoCopia() const;

    // The complaints right; without it the user is told and nothing opens.
    static bool Autorizado();
    // The cost-control database of the control folder, or nothing after telling the user why.
    static std::optional<db::Database> AbreBase(bool soLeitura);

    // The selection colours of a line while its editor is open and after.
    static constexpr int kCorEmEdicao = 0x008080;  // RGB(128, 128, 0)
    static constexpr int kCorDepois = 0x808080;    // RGB(128, 128, 128)
    void MarcaLinha(int linha, int cor);

    // An amount with no decimals and the system's currency symbol.
    static QString Moeda(double valor);
    // A date as every list of the program writes it: the regional settings' short form.
    static QString Data(const QDate &dia);
    // Tells the user the invoicing behind the retentions could not be read, when it could not.
    static void AvisaFaturacao(const QString &erro);

protected:
    JanelaGarantias(const QString &formName, const QString &caption, std::vector<Coluna> colunas, QString chaveAltura,
                    QString chaveLargura, QWidget *parent);

    // Style, size, headers; then the first load.
    void Abre();
    virtual void Carrega() = 0;
    // Wide enough at opening, as far as the screen allows, for every column at its narrowest; a
    // width the user kept is kept, and a window made narrower afterwards scrolls.
    void AlargaParaColunas();

    // A line added at the end, carrying its record's Id (0: none).
    int AcrescentaLinha(qint64 id, const QStringList &celulas);
    // Each shown line as tall as the tallest of its texts wrapped in their columns (names, works
    // and observations wrap), never less than one line; hidden lines stay hidden.
    void AjustaAlturas();

    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void Form_Resize() override;

    const std::vector<Coluna> m_colunas;
    const QString m_chaveAltura;
    const QString m_chaveLargura;
    bool m_aberta = false;
};
