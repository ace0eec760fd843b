#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

class AutorizacoesServidor;
class CommandB;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QRect;
class QScrollArea;
class QShowEvent;

// One computer's and one user's set-up: the user's rights (kept per user in the first firm's
// configuration database), the firm of the group being configured with its six data folders,
// the user's name and e-mail, and a few values shared by all users. The firm presets of the main
// window run an instance that is never shown: they select a firm and call Ok_Click, which makes
// that firm's folders the active ones.
//
// Cancel (the button, Esc or the title bar) leaves everything as it was before the dialog opened:
// the folders in use, and the firm folders chosen with "Alterar".
class frmAutorizacoes final : public QDialog
{
    Q_OBJECT

public:
    explicit frmAutorizacoes(QWidget *parent = nullptr);
    ~frmAutorizacoes() override;

    // The right boxes by their number (Check[1] is "Check1"); numbers the dialog lacks are null.
    std::array<QCheckBox *, 32> Check{};
    std::array<QRadioButton *, 4> Option1{};
    QLineEdit *Text1 = nullptr; // the outside program's company folder
    QLineEdit *Text2 = nullptr; // works
    QLineEdit *Text3 = nullptr; // budgets
    QLineEdit *Text4 = nullptr; // first month of the global indicators
    QLineEdit *Text5 = nullptr; // first year of the global indicators
    QLineEdit *Text6 = nullptr; // budget templates
    QLineEdit *Text7 = nullptr; // supply templates
    QLineEdit *Text8 = nullptr; // control folder
    QLineEdit *Text9 = nullptr; // travel allowance
    CommandB *Ok = nullptr;
    CommandB *UserControl11 = nullptr; // Cancelar
    CommandB *UserControl12 = nullptr; // the folder pickers ("Alterar")
    CommandB *UserControl19 = nullptr;
    CommandB *UserControl13 = nullptr;
    CommandB *UserControl14 = nullptr;
    CommandB *UserControl17 = nullptr;
    CommandB *UserControl18 = nullptr;
    QPushButton *Command1 = nullptr;    // Configurar Todos os Utilizadores
    CommandB *UserControl20 = nullptr;  // Configuração Empresa
    CommandB *UserControl16 = nullptr;  // Definir Metas e Configurar BSC
    CommandB *CustosIndiretos = nullptr;
    CommandB *UserControl22 = nullptr;  // Nome de Utilizador
    CommandB *UserControl23 = nullptr;  // Utilizadores
    CommandB *UserControl110 = nullptr; // Corrigir lançamentos de stock
    QPushButton *Command2 = nullptr;    // the paste tool
    AutorizacoesServidor *BasesServidor = nullptr; // where the firm's shared databases live
    QScrollArea *Rolagem = nullptr;                // everything above the buttons
    QWidget *Conteudo = nullptr;

    // Sizes the window to what it holds, within the screen's room given, and centres it there.
    void AjustaAoEcra(const QRect &disponivel);

    // What the boxes hold, apart from them: the rights and options ticked (by box number), the
    // six folders (in EmpresasGrupo::TiposPasta's order) and the three global values.
    struct Dados
    {
        std::array<bool, 32> marcadas{};
        // The rights as read (by box number), against which Ok tells what the administrator
        // changed: empty for a right that could not be read, and for a box that is no right.
        std::array<std::optional<bool>, 32> lidas{};
        // Where the rights are kept, when they could not be read there.
        std::optional<QString> direitosIlegiveis;
        std::array<QString, 6> pastas;
        QString mes;
        QString ano;
        QString ajudas;
        // The user's name and e-mail typed in the window, when they were.
        std::optional<QString> utilizador;
        std::optional<QString> email;
    };
    // What CarregaDados loads with that firm selected (-1: none, and the folders stay those given).
    static Dados LeDados(int empresa, const std::array<QString, 6> &pastas);
    // What Ok stores with that firm selected (-1: none): the folders in use, the values, the
    // user's name and e-mail when typed, and the rights ticked otherwise than they were read (a
    // right that could not be read, or was not changed, is never written); what goes to the
    // rights store goes in one transaction.
    static void GravaDados(const Dados &dados, int empresa);
    // What running the window unseen with that firm selected and pressing Ok does, without the
    // window: its folders become the ones in use, and everything Ok stores is stored.
    static void AplicaEmpresa(int empresa);

    void Form_Load();
    // Loads the boxes from the stored values for the selected firm and points the folder
    // globals at that firm.
    void CarregaDados();
    void Option1_Click(int Index);
    // Stores everything and closes.
    void Ok_Click();
    // Closes, leaving everything as it was.
    void UserControl11_Click();
    // Folder pickers, by folder kind in EmpresasGrupo::TiposPasta's order.
    void AlteraPasta(int tipo);
    // Moves the selected firm's databases to the server the boxes name; copies them back to a
    // folder, which becomes the firm's control folder when the user leaves the server.
    void CommandMudar_Click();
    void CommandCopiar_Click();
    void Command1_Click();
    void UserControl20_Click();
    void UserControl16_Click();
    void CustosIndiretos_Click();
    void UserControl22_Click();
    void UserControl23_Click();
    void UserControl110_Click();
    void Command2_Click();

    // The firm option selected, -1 when none.
    int EmpresaSeleccionada() const;

    // The keys of the rights the window's boxes store per user, in their order.
    static QStringList ChavesDireitos();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    void constroi();
    QLineEdit *CaixaPasta(int tipo) const;
    void DefinePasta(int tipo, const QString &escolhida);
    void ApontaEmpresaSeleccionada();
    void GuardaDefinicao(const QString &seccao, const QString &chave, const QString &valor);
    void RepoeTudo();
    void AbreJanelaModal(const QString &formName);

    // What Cancel puts back: the folder globals, and every setting the dialog wrote, with the
    // value it had (nothing for a setting that did not exist).
    std::array<QString, 6> m_pastasAntes;
    std::map<std::pair<QString, QString>, std::optional<QString>> m_definicoesAntes;
    // The user's name and e-mail typed in this dialog, stored by Ok.
    std::optional<QString> m_utilizador;
    std::optional<QString> m_email;
    // The rights as the last load read them (Dados::lidas).
    std::array<std::optional<bool>, 32> m_lidas{};
    // That the rights could not be read was said: once a dialog, however often it loads.
    bool m_ilegiveisDito = false;
    bool m_ajustada = false;
    bool m_ajustadaComMoldura = false;
};
