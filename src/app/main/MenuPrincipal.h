#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

// The main window's menu bar and toolbar, built from ModeloMenus and addressed by control name
// (menu items, case ignored as the forms did) or by key and position (toolbar entries).
//
// Each entry keeps two states apart: the one the program's logic gives it (enabled, visible,
// checked, as the commands set them) and whether its command exists in this build. A
// command exists when the main window has connected a handler for it, or when it opens a window
// that an area has registered. An entry without one is shown disabled whatever the logic says,
// with the "not available in this version" tip, and comes alive as soon as its window registers.
class MenuPrincipal final : public QObject
{
    Q_OBJECT

public:
    MenuPrincipal(QMenuBar &barraMenus, QToolBar &barraFerramentas, QObject *parent = nullptr);

    // The item of that name (a submenu's own action for a submenu); null when there is none.
    QAction *accao(const QString &nome) const;
    QMenu *menu(const QString &nome) const;
    // Every named item, in building order.
    QStringList nomes() const;
    // The text-table entry of an item's caption; 0 for a fixed caption or an unknown name.
    int numeroTexto(const QString &nome) const;

    // Toolbar entries by key, or by position counted from 1 (separators count).
    QAction *botao(const QString &chave) const;
    QAction *botaoNaPosicao(int posicao) const;
    int numeroBotoes() const;
    QString chaveNaPosicao(int posicao) const;

    // Gives an item its command; the item is available from then on.
    void ligaComando(const QString &nome, std::function<void()> comando);
    // The same for a command that opens that form: the item is available only while the form is
    // registered, and its command does not run otherwise.
    void ligaComandoJanela(const QString &nome, const QString &janela, std::function<void()> comando);
    // Gives a toolbar entry a command of its own (entries tied to a menu item run that item's).
    void ligaBotao(const QString &chave, std::function<void()> comando);
    // Whether the main window has given the item a command of its own.
    bool temComando(const QString &nome) const;
    // Runs the command of an item or entry as a click would; false when it has none.
    bool executa(const QString &nome);
    bool executaBotao(const QString &chave);

    // A command that passes the call on to the active window: its item (or toolbar entry) is
    // available only while the active window has that operation.
    void exigeOperacao(const QString &nome, const char *operacao);
    void exigeOperacaoBotao(const QString &chave, const char *operacao);
    // A relayed command that the active window can also refuse: available only while the
    // condition holds for it (a print command needs its report key registered).
    void exigeCondicao(const QString &nome, std::function<bool(QObject *janelaActiva)> condicao);
    // A command that runs another item's command: available only while that item is.
    void exigeComando(const QString &nome, const QString &outro);
    // The window the relayed commands go to; every relay is re-read against it.
    void DefineJanelaActiva(QObject *janela);

    bool disponivel(const QString &nome) const;
    bool botaoDisponivel(const QString &chave) const;

    // The state the program's logic gives; the shown state also needs the command to exist.
    void setEnabled(const QString &nome, bool enabled);
    bool isEnabled(const QString &nome) const;
    void setVisible(const QString &nome, bool visible);
    bool isVisible(const QString &nome) const;
    void setChecked(const QString &nome, bool checked);
    bool isChecked(const QString &nome) const;
    void setBotaoEnabled(int posicao, bool enabled);
    bool isBotaoEnabled(int posicao) const;
    void setBotaoVisible(const QString &chave, bool visible);
    void setBotaoChecked(const QString &chave, bool checked);

    // Sets an item's caption outside the text table (the price database's name in its menu).
    // A caption naming a file in brackets keeps that name whole while the bar has room for
    // every menu; on a smaller screen the name is shortened in its middle, as little as lets
    // the bar hold every menu. legenda gives the whole caption.
    void setLegenda(const QString &nome, const QString &legenda);
    QString legenda(const QString &nome) const;
    // Fits the captions that carry a file name to the bar's room now (the bar's own resizes
    // and the corner buttons of a maximised window come and going call it).
    void AjustaBarraMenus();

    // Captions of every translated item in the current language, and the run-time items of the
    // re-budgeting menu (made once, captioned every time).
    void TraduzLegendas();
    // Every menu's items, and the bar's, each with an Alt letter no sibling has.
    void MarcasUnicas();
    // The toolbar's tooltips in the current language.
    void DefineDicasBarra();
    void setDica(const QString &chave, const QString &dica);
    QString dica(const QString &chave) const;

    // Re-reads which commands exist (after windows register).
    void ActualizaDisponibilidade();

    // While one lives, the items and entries take the state that the commands connected and the
    // states set meanwhile give them once, as the last one ends, not again after each.
    class Lote final
    {
    public:
        explicit Lote(MenuPrincipal &menus);
        ~Lote();
        Lote(const Lote &) = delete;
        Lote &operator=(const Lote &) = delete;

    private:
        MenuPrincipal &m_menus;
    };

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    // What the model and the program's logic give an item or a toolbar entry, beside its action.
    struct Item
    {
        QString chave; // an item's lower-case name
        bool ativo = true; // enabled as the program's logic wants it
        bool separador = false;
        bool submenu = false;
        int texto = 0; // text-table entry of the caption
        QString janela; // form the command opens
        QString legendaModelo; // its "&" marks the Alt letter its row gives
        std::optional<QString> legendaInteira; // a caption set outside the text table, whole
        QString comando; // toolbar: the menu item it runs
        QString dica; // toolbar: the tooltip without the notice
        int textoDica = 0;
        QString sufixoDica;
    };
    Item *item(const QAction *accao);
    const Item *item(const QAction *accao) const;

    void constroiMenus(QMenuBar &barraMenus);
    // Every visible menu of the bar lies on it, none behind its overflow button.
    bool barraCabe() const;
    void pedeAjusteBarra();
    void constroiBarra(QToolBar &barraFerramentas);
    void registaAccao(const QString &nome, QAction *accao, QMenu *submenu);
    void aplicaEstado(QAction *accao);
    void aplicaEstadoBotao(QAction *botao);
    // The tip of an item without a command: one this version has (construido) that the window in
    // front cannot take, or one this version lacks.
    QString aviso(bool construido) const;
    void criaItensReorcamentacao();
    void dispara(const QString &nome);
    // A connected command (lower-case name) has what it needs: its window, the item it runs and,
    // with comOperacao, the active window's operation.
    bool comandoPermitido(const QString &chave, bool comOperacao = true) const;
    // Whether the command can run; without comOperacao, whether this version has it at all (its
    // code bound, its window or report registered), whatever the window in front offers.
    bool disponivelPor(const QString &nome, bool comOperacao) const;
    bool disponivelItem(const Item &item, bool comOperacao) const;
    // The tip of a command this version has that the window in front cannot take.
    static constexpr int TextoNaoSeAplica = 12600;

    QHash<const QAction *, Item> m_itens;
    QHash<QString, QAction *> m_accoes; // lower-case name -> action
    QHash<QString, QMenu *> m_menus;
    QStringList m_ordem;
    QHash<QString, std::function<void()>> m_comandos; // lower-case name -> command
    QHash<QString, QString> m_janelasComandos; // lower-case name -> form its command needs
    QList<QAction *> m_botoes; // by position - 1
    QHash<QString, QAction *> m_botoesPorChave; // key -> the first entry with it
    QHash<QString, std::function<void()>> m_comandosBotoes; // key -> own command
    QMenu *m_menuReorcamentacao = nullptr;
    QHash<QString, QByteArray> m_operacoes;        // lower-case name -> operation of the active window
    QHash<QString, QByteArray> m_operacoesBotoes;  // key -> operation of the active window
    QHash<QString, QString> m_dependencias;        // lower-case name -> the item whose command it runs
    QHash<QString, std::function<bool(QObject *)>> m_condicoes; // lower-case name -> what the active window must meet
    QPointer<QObject> m_janelaActiva;
    QPointer<QMenuBar> m_barraMenus;
    // The same bar as an object: while it is taken apart (its menus go with it, each still heard
    // here) it is no longer a menu bar, and is only compared.
    QPointer<QObject> m_barraObjecto;
    bool m_ajustandoBarra = false;
    bool m_ajustePedido = false;
    // Both tips in the language in force, while a refresh of every item reads them.
    struct Avisos
    {
        QString naoSeAplica;
        QString naoDisponivel;
    };
    std::optional<Avisos> m_avisos;
    int m_lotes = 0;
    bool m_estadoPendente = false;
};
