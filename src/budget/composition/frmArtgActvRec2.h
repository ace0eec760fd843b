#pragma once

#include "budget/composition/frmArtgActvRec.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

class QScrollBar;

// The composition of the unit-price list's current article, docked beside the list in its
// expanded views. It is the composition editor's grid and commands under another frame: the list
// hands it each article it moves to (MostraPrecoComposto2 sets the article's members and calls
// CarregaFlexGrid) and the panel tells the list, by name (AtualizaPrecoArtigo), what the user
// changed. Loading an article writes nothing; only the user's own changes go back to the list.
// Resources and activities marked in the docked pickers arrive through CriarRegistoRec2 and
// CriarRegisto2.
class frmArtgActvRec2 final : public frmArtgActvRec
{
    Q_OBJECT
    // The list that docks the panel: where the article's price, review mark and observations go.
    Q_PROPERTY(QObject *Lista READ lista WRITE setLista)
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(qint64 registoseleccionado MEMBER registoseleccionado)
    Q_PROPERTY(QString NomeFormDrag MEMBER NomeFormDrag)
    Q_PROPERTY(int PrimeiraLinhaRecursos READ primeiraLinhaRecursos)

public:
    explicit frmArtgActvRec2(QWidget *parent = nullptr);
    ~frmArtgActvRec2() override;

    // The budget ID of the last item a drop handled, linked now or already there.
    qint64 registoseleccionado = 0;
    // The picker whose drag is under way ("frmInserirRecursos2" or "frmInserirActividades2").
    QString NomeFormDrag;
    // The up/down stepper through the list's articles; it rests at 10.
    QScrollBar *VScroll1 = nullptr;

    QObject *lista() const { return m_lista; }
    void setLista(QObject *lista) { m_lista = lista; }
    // The last activity row; 0 when the article has no activity.
    int primeiraLinhaRecursos() const;

    // Loads the article the list handed in, with its review mark and observations as the list
    // holds them. Writes nothing.
    Q_INVOKABLE void CarregaFlexGrid();
    // The marked items of a picker become links of the article at quantity 1, all in one
    // transaction: nomeBase is the database the picker shows (items of the price database are
    // first copied into the budget by name), registos their IDs there in marking order. An item
    // the article already holds is named in a message and skipped. Returns false when nothing
    // could be written (locked budget, failed copy or write), after telling the user; the file is
    // then as it was.
    Q_INVOKABLE bool CriarRegistoRec2(const QString &nomeBase, const QVariantList &registos);
    Q_INVOKABLE bool CriarRegisto2(const QString &nomeBase, const QVariantList &registos);
    // A drop on the grid: the dragging picker's Ok_Click runs, which hands its marks to the two
    // above.
    Q_INVOKABLE void MSFG_DragDrop();
    // The stepper: 11 moves the list one article down, 9 one up.
    void VScroll1_Change(int valor);

    bool Ok_Click() override;
    void CalculaTotais() override;
    void PosicionaControlos() override;
    void Obs_LostFocus() override;
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void Form_Resize() override;
    void CarregaLinha(int r, const MotorPrecos::LinhaActividade &l) override;
    void OrdenaLinhas(std::vector<MotorPrecos::LinhaActividade> &linhas) override;
    QStringList MenuOcultas() const override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    bool Cria(bool actividades, const QString &nomeBase, const QVariantList &registos);
    // Reloads what is stored without telling the list anything.
    void RecarregaSemEscrever();
    // Hands the list the article's cost, review mark and observations after a change of the user.
    void EscreveNaLista();
    void Check1_Mudou();
    void Medicoes_Fechou();

    QPointer<QObject> m_lista;
    bool m_aCarregar = false;
    bool m_aPassar = false;
    int m_revisaoLista = 0;
    QString m_obsLista;
};
