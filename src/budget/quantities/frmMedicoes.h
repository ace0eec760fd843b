#pragma once

#include "budget/engine/MedicoesArtigo.h"
#include "common/grid/JanelaGrelha.h"

#include <QPointer>

#include <vector>

class CommandB;
class QAction;
class QCheckBox;
class QPlainTextEdit;

namespace ui {
class Timer;
}

// The measurement sheet of one article: its lines (place, number of equal parts, length, width,
// height or weight), each line's value and the sheet total, with the article's observations and
// review mark beside them. A small modal window that fades in and out.
//
// The opener sets numeroartigo, FrameOrigem ("frmartigos", "frmartigosTM", "frmQuantidades") and
// JanelaOrigem, the window whose properties Observacoes and Revisao carry the article's
// observations and review mark both ways; the sheet hands its running total to an origin
// "frmQuantidades" through its operation RecebeTotalQuantidade(double). Each committed cell is
// stored at once by the line's ID; an article without lines shows five blank lines that are
// stored only when typed into.
class frmMedicoes final : public JanelaGrelha
{
    Q_OBJECT
    Q_PROPERTY(QString FrameOrigem MEMBER FrameOrigem)
    Q_PROPERTY(qint64 numeroartigo MEMBER numeroartigo)
    Q_PROPERTY(QObject *JanelaOrigem READ janelaOrigem WRITE setJanelaOrigem)
    Q_PROPERTY(double Total READ total)

public:
    enum Coluna { ColId = 0, ColLocal, ColNP, ColComprimento, ColLargura, ColAltura, ColTotal, NumColunas };

    explicit frmMedicoes(QWidget *parent = nullptr);

    QString FrameOrigem;
    qint64 numeroartigo = 0;
    QObject *janelaOrigem() const { return m_origem; }
    void setJanelaOrigem(QObject *janela) { m_origem = janela; }
    double total() const { return m_total; }
    const std::vector<MedicoesArtigo::Linha> &linhas() const { return m_linhas; }

    QPlainTextEdit *Obs = nullptr;
    QCheckBox *Check1 = nullptr; // "Artigo em Revisão"
    QLabel *tot = nullptr;
    QLabel *Label1 = nullptr; // "Total:"
    QLabel *Label2 = nullptr; // "Obs:"
    CommandB *Ok = nullptr;
    CommandB *Inserir = nullptr;
    QAction *copiar = nullptr;
    QAction *colar = nullptr;
    ui::Timer *Timer2 = nullptr; // fade out
    ui::Timer *Timer3 = nullptr; // fade in

    void CarregaMedicoes();
    void Ok_Click();
    void Inserir_Click();
    void Check1_Click();
    void copiar_Click();
    void colar_click();
    Q_INVOKABLE void Timer2_Timer();
    Q_INVOKABLE void Timer3_Timer();

    // The grid's handlers, public so that they are driven as the user drives them.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    using JanelaGrelha::TXT_LostFocus;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void Form_Resize() override;

private:
    void Form_Load();
    void CarregaObservacoes();
    void CarregaLinhaMedicao(int r);
    void CalculaTotal();
    void ApagaSeleccao();
    void Fecha();
    bool Bloqueado() const;
    void AvisaBloqueado() const;
    // The origin: the window the opener named, else an open window of the origin's form name.
    QObject *origem() const;
    // Makes novas the sheet's lines, storing those from index primeira to ultima (the fields of
    // campos; a line not stored yet whole, with the lines not stored before it) in one
    // transaction, and shows them; false, with the user told and the sheet read again from the
    // file, when the file refused.
    bool GravaLinhas(std::vector<MedicoesArtigo::Linha> &novas, int primeira, int ultima, int campos);

    QPointer<QObject> m_origem;
    std::vector<MedicoesArtigo::Linha> m_linhas; // one per data row
    double m_total = 0;
    bool m_carregada = false;
    bool m_fechada = false;  // the closing clean-up ran
    bool m_aFechar = false;  // the fade-out is over: the next close request goes through
};
