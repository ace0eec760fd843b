/*
 * Common part of the windows that list price database rows in a grid. An edit from the text box or
 * a paste goes to Regista, which checks the right to write, has PreparaValor turn the text into a
 * value, stores it row by row through GravaCampo in one transaction and changes the cells only
 * after the commit; a group chosen in Combo1 follows the same order in its own handler. GravaLido
 * saves against the values GuardaLido remembered when the row was read. A failed or refused write
 * takes its undo steps back and reloads the list.
 */
#include "budget/pricedb/ListaBaseDados.h"

#include "budget/list/ListaArtigosTexto.h"
#include "common/grid/ColunasValores.h"
#include "budget/ListasGrelha.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/PopUp.h"
#include "common/Relogio.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDebug>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

QString DataPrecoBaseDados()
{
    return Relogio::Hoje().toString(QStringLiteral("dd-MM-yyyy"));
}

// Builds the controls and an empty grid with its heading row. The rows come later, when showEvent
// runs for the first time.
ListaBaseDados::ListaBaseDados(const QString &formName, int textoTitulo, bool comGrupos, QWidget *parent)
    : JanelaGrelha(formName, parent)
    , m_textoTitulo(textoTitulo)
{
    setWindowTitle(Linguagens2::Traduz(textoTitulo));
    setTag(QString::fromLatin1(TagBaseDados));
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);

    auto botao = [this](const char *nome) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Remover = botao("Remover");
    Inserir = botao("Inserir");
    Ok = botao("Ok");
    Ok->setText(Linguagens2::Traduz(204));
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    // Inserting and removing write to the database and may throw; the exception is caught here
    // because it must not pass through Qt's event loop.
    connect(Inserir, &QPushButton::clicked, this, [this] {
        try {
            Inserir_Click();
        } catch (const std::exception &e) {
            MostraFalha(e);
        }
    });
    connect(Remover, &QPushButton::clicked, this, [this] {
        try {
            Remover_Click();
        } catch (const std::exception &e) {
            MostraFalha(e);
        }
    });

    if (comGrupos) {
        Combo1 = new QComboBox(this);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->hide();
        // QComboBox::activated comes from the user's choice, not from setCurrentIndex, so showing
        // a group in code does not reach the handler.
        connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
        Combo2 = new QComboBox(this);
        Combo2->setObjectName(QStringLiteral("Combo2"));
        connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    } else {
        // No cell has column -1, so the tests against these two columns simply fail in a list
        // without groups.
        ColunaGrupo = -1;
        ColunaUnidade = -1;
    }
}

// Row 0 is the heading, so data rows run from 1 to Rows() - 1.
bool ListaBaseDados::TemLinhas() const
{
    return MSFG->Rows() > 1;
}

// Column 0 holds the row's ID as text. The heading, a row outside the grid and a text that is no
// number all give 0, which callers take as "no record".
qint64 ListaBaseDados::IdLinha(int linha) const
{
    if (linha < 1 || linha >= MSFG->Rows())
        return 0;
    return MSFG->TextMatrix(linha, 0).trimmed().toLongLong();
}

// Gives a null text for an ID that is not among the loaded groups; GrupoParaNovaLinha tests for
// that.
QString ListaBaseDados::NomeGrupo(qint64 grupo) const
{
    for (const auto &[id, nome] : TabelaGrupos)
        if (id == grupo)
            return nome;
    return {};
}

void ListaBaseDados::CarregaGrupos()
{
    TabelaGrupos.clear();
    db::Recordset rs = BaseLista().openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        TabelaGrupos.emplace_back(rs.value(0).toLong(), rs.value(1).toText());
    if (!Combo1)
        return;
    // While this is set, the handlers of both choosers return at once, so filling them neither
    // writes a group nor filters the rows.
    m_aPreencherCombos = true;
    Combo1->clear();
    Combo2->clear();
    // Must stay the first entry: Combo2_Click reads index 0 as "show all rows".
    Combo2->addItem(Linguagens2::Traduz(3013), qint64(0));
    for (const auto &[id, nome] : TabelaGrupos) {
        Combo1->addItem(nome, id);
        Combo2->addItem(nome, id);
    }
    Combo2->setCurrentIndex(0);
    m_aPreencherCombos = false;
}

// Picks the group for a row about to be added: the current row's, or the one with the lowest ID
// when that is missing or not among the loaded groups, which are then read again. Returns 0, after
// telling the user, when there are no groups at all, and the caller then has none to insert with.
qint64 ListaBaseDados::GrupoParaNovaLinha(const QString &tabela)
{
    qint64 grupo = 0;
    if (TemLinhas()) {
        const qint64 id = IdLinha(MSFG->Row());
        grupo = BaseLista()
                    .scalar(QStringLiteral("SELECT Grupo FROM %1 WHERE ID = ?").arg(BaseLista().quotedTable(tabela)), {id})
                    .toLong();
    }
    if (grupo == 0 || NomeGrupo(grupo).isNull()) {
        CarregaGrupos();
        grupo = TabelaGrupos.empty() ? 0 : TabelaGrupos.front().first;
    }
    if (grupo == 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextoSemGrupos()), MsgBoxCentrada::Aviso);
    return grupo;
}

void ListaBaseDados::MostraNovaLinha(const std::vector<QString> &celulas)
{
    // The cursor's column is kept, but never column 0, which holds the ID.
    ListasGrelha::AcrescentaLinha(*MSFG, celulas, std::max(MSFG->Col(), 1));
}

void ListaBaseDados::RetiraLinha(int linha)
{
    if (!ListasGrelha::RetiraLinha(*MSFG, linha))
        return;
    // The chooser lies over a cell of the row that has just gone.
    if (Combo1)
        Combo1->hide();
    DesenhaMoldura();
}

void ListaBaseDados::AjustaAlturas()
{
    if (ColunaNome >= 0 && TemLinhas())
        FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColunaNome, *Label, &m_alturas);
}

void ListaBaseDados::AjustaAlturaLinha(int linha)
{
    ListasGrelha::AjustaAlturaLinha(*MSFG, *Label, ColunaNome, linha);
}

// The details go to the log and the user gets a general message. The reload comes last, so that
// the cells show what is stored and not what was tried.
void ListaBaseDados::MostraFalha(const std::exception &erro)
{
    qWarning() << objectName() << ": a write failed:" << erro.what();
    MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    Actualizar();
}

ListaBaseDados::Posicao ListaBaseDados::GuardaPosicao() const
{
    return {MSFG->Row(), MSFG->TopRow(), MSFG->Col()};
}

void ListaBaseDados::RestauraPosicao(const Posicao &p)
{
    // Rows gone with the reload leave the grid on its last row.
    const int ultima = MSFG->Rows() - 1;
    // With only the heading left there is nothing to select, and std::clamp below needs an upper
    // limit of at least 1.
    if (ultima < 1)
        return;
    MSFG->setTopRow(std::min(p.topo, ultima));
    // With 8 rows left after the reload, a cursor that stood on row 12 lands on row 8.
    const int linha = std::clamp(p.linha, 1, ultima);
    const int coluna = std::clamp(p.coluna, 1, MSFG->Cols() - 1);
    MSFG->select(linha, coluna, linha, coluna);
}

void ListaBaseDados::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, ColunaNome, ColunaNome);
}

// Keeps the cell's place with its text, because colar accepts only another row of the same column.
void ListaBaseDados::Copiar()
{
    TextoCopiado = MSFG->Text();
    LinhaCopiada = MSFG->Row();
    ColunaCopiada = MSFG->Col();
}

void ListaBaseDados::colar()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (!TemLinhas() || linha == LinhaCopiada || coluna != ColunaCopiada || ColunaCopiada < 1)
        return;
    // The edit's own fields are set as if the cell had been typed in, then the text takes the
    // usual way through Regista with its checks.
    LinhaEdicao = LinhaSeleccao = linha;
    ColunaEdicao = coluna;
    Regista(linha, linha, coluna, TextoCopiado);
}

void ListaBaseDados::Ok_Click()
{
    close();
}

void ListaBaseDados::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (!TemLinhas())
        return;
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void ListaBaseDados::MSFG_KeyPress(int &KeyAscii)
{
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

// Lays the group chooser over the cell when the cursor enters the group column and hides it
// elsewhere. Combo1_Click also calls it, to put the stored group back in the chooser.
void ListaBaseDados::MSFG_EnterCell()
{
    if (Combo1) {
        const int linha = MSFG->Row();
        if (MSFG->Col() == ColunaGrupo && linha >= 1 && linha < MSFG->Rows()) {
            namespace tw = ui::twips;
            // Showing the row's group chooses nothing: only the user's choice writes.
            m_aPreencherCombos = true;
            Combo1->setCurrentIndex(Combo1->findText(MSFG->TextMatrix(linha, ColunaGrupo)));
            m_aPreencherCombos = false;
            // The cell's position counts from the grid's corner and the chooser's from the
            // window's, so the two are added.
            tw::move(*Combo1, tw::left(*MSFG) + MSFG->CellLeft(), tw::top(*MSFG) + MSFG->CellTop(),
                     MSFG->ColWidth(ColunaGrupo), tw::height(*Combo1));
            Combo1->show();
            Combo1->raise();
        } else {
            Combo1->hide();
        }
    }
    DesenhaMoldura();
}

void ListaBaseDados::Combo1_Click()
{
    if (m_aPreencherCombos || !TemLinhas())
        return;
    const int linha = MSFG->Row();
    const qint64 grupo = Combo1->currentData().toLongLong();
    if (!PodeEscrever()) {
        MSFG_EnterCell(); // the chooser shows the stored group again
        return;
    }
    // Taken before the write, since GravaCampo may record undo steps. If the transaction fails,
    // going back to the mark removes them; otherwise undo would offer to reverse a change that was
    // never stored.
    const FuncoesPublicas::MarcaAnular marca = FuncoesPublicas::MarcaPilhas();
    try {
        db::Transaction t(BaseLista());
        ValorEscrito v;
        // The ID is what gets stored and the name is what the cell shows.
        v.valor = grupo;
        v.mostrado = NomeGrupo(grupo);
        GravaCampo(linha, ColunaGrupo, v);
        t.commit();
        MSFG->setTextMatrix(linha, ColunaGrupo, v.mostrado);
    } catch (const std::exception &e) {
        FuncoesPublicas::VoltaAMarca(marca);
        if (!AvisaRecusa(e))
            MostraFalha(e);
    }
}

void ListaBaseDados::Combo2_Click()
{
    if (m_aPreencherCombos)
        return;
    const bool todos = Combo2->currentIndex() <= 0;
    const QString escolhido = Combo2->currentText();
    // Rows of other groups get height 0 instead of being removed, so row numbers and the IDs in
    // column 0 stay valid under the filter.
    for (int r = 1; r < MSFG->Rows(); ++r) {
        if (todos || MSFG->TextMatrix(r, ColunaGrupo) == escolhido)
            MSFG->setRowHeight(r, -1);
        else
            MSFG->setRowHeight(r, 0);
    }
    DesenhaMoldura();
}

void ListaBaseDados::TXT_LostFocus()
{
    if (TXT->hasFocus())
        return; // the box has the focus again: the edit goes on
    TXT->hide();
    // Esc writes nothing: the cells still show what is stored.
    if (!EdicaoCancelada)
        Regista(LinhaEdicao, GravaApenasLinhaEdicao ? LinhaEdicao : LinhaSeleccao, ColunaEdicao, TXT->text());
    if (MSFG->isVisible() && MSFG->isEnabled())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Turns typed text into what is stored and what is shown. Names and units go through NomeEscrito,
// other columns keep the text as typed. False means that nothing may be written.
bool ListaBaseDados::PreparaValor(int coluna, const QString &texto, ValorEscrito &valor)
{
    QString guardado = texto;
    if (coluna == ColunaNome || coluna == ColunaUnidade) {
        const std::optional<QString> nome = FuncoesPublicas::NomeEscrito(texto, coluna == ColunaUnidade);
        if (!nome)
            return false;
        guardado = *nome;
    }
    valor.valor = guardado;
    valor.mostrado = guardado;
    return true;
}

void ListaBaseDados::MostraValor(int linha, int coluna, const ValorEscrito &valor)
{
    MSFG->setTextMatrix(linha, coluna, valor.mostrado);
    // A name wraps over several lines, so a new one may need another row height.
    if (coluna == ColunaNome)
        AjustaAlturaLinha(linha);
}

// Says whether the exception was a refused save. If so, the user has been told and the list
// reloaded; if not, the caller goes on to MostraFalha.
bool ListaBaseDados::AvisaRecusa(const std::exception &erro)
{
    if (!ListasGrelha::AvisaRecusa(erro))
        return false;
    Actualizar();
    return true;
}

void ListaBaseDados::GuardaLido(qint64 id, std::vector<std::pair<QString, db::Value>> valores)
{
    m_lidos[id] = std::move(valores);
}

// Shows a database value the way its cell would, for the message about a refused save: a group by
// name, a price divided by DivisorMoeda, anything else as text.
QString ListaBaseDados::MostraGuardado(int coluna, const QString &campo, const db::Value &valor) const
{
    if (coluna == ColunaGrupo && campo.compare(QLatin1String("Grupo"), Qt::CaseInsensitive) == 0)
        return NomeGrupo(valor.toLong());
    if (campo.compare(QLatin1String("PrecoUnitario"), Qt::CaseInsensitive) == 0)
        return ListaArtigosTexto::Moeda(DivisorMoeda != 0 ? valor.toDouble() / DivisorMoeda : 0);
    return valor.toText();
}

// Saves the changed fields of one row, starting from the values remembered for it, or from none if
// GuardaLido was not called for that ID. A refusal is thrown, so that the caller's transaction
// ends without a commit.
void ListaBaseDados::GravaLido(const QString &tabela, qint64 id, int coluna, const std::vector<std::pair<QString, db::Value>> &campos)
{
    auto lido = m_lidos.find(id);
    db::LoadedRecord registo = ListasGrelha::RegistoLido(tabela, id, lido != m_lidos.end() ? lido->second
                                                                                          : std::vector<std::pair<QString, db::Value>>{});
    for (const auto &[campo, valor] : campos)
        registo.set(campo, valor);
    const db::SaveResult resultado = registo.save(BaseLista());
    if (!resultado.saved()) {
        std::vector<MensagemGravacao::Campo> rotulos;
        const QString rotulo = MSFG->TextMatrix(0, coluna).trimmed();
        for (const auto &c : campos) {
            const QString campo = c.first;
            // Each field of the save gets the heading of the edited column, so the date that goes
            // with a price is named by the price's heading.
            rotulos.push_back({campo, rotulo, [this, coluna, campo](const db::Value &v) { return MostraGuardado(coluna, campo, v); }});
        }
        throw ListasGrelha::GravacaoRecusada(resultado, std::move(rotulos));
    }
    // The remembered values follow the save; the next edit of this row would otherwise start from
    // those before it.
    if (lido != m_lidos.end())
        for (auto &[campo, valor] : lido->second)
            valor = registo.value(campo);
}

// Writes one text to a run of rows in a column, all or none. The run may go upwards: from 7 to 3
// the step is -1 and rows 7, 6, 5, 4 and 3 are written. An end beyond the list is brought back to
// the last row.
void ListaBaseDados::Regista(int primeira, int ultima, int coluna, const QString &texto)
{
    const int ultimaLinha = MSFG->Rows() - 1;
    if (ultimaLinha < 1 || primeira < 1 || primeira > ultimaLinha || coluna < 1)
        return;
    ultima = std::clamp(ultima, 1, ultimaLinha);
    // One check for the whole command: a refusal leaves every row showing what is stored.
    if (!PodeEscrever())
        return;
    ValorEscrito valor;
    if (!PreparaValor(coluna, texto, valor))
        return;
    const int passo = ultima >= primeira ? 1 : -1;
    const FuncoesPublicas::MarcaAnular marca = FuncoesPublicas::MarcaPilhas();
    try {
        db::Transaction t(BaseLista());
        for (int r = primeira;; r += passo) {
            GravaCampo(r, coluna, valor);
            // Tested after the write, so both ends are included and a run of one row is written
            // once.
            if (r == ultima)
                break;
        }
        t.commit();
    } catch (const std::exception &e) {
        FuncoesPublicas::VoltaAMarca(marca);
        if (!AvisaRecusa(e))
            MostraFalha(e);
        return;
    }
    // The cells change in a second loop, after the commit, so a failure halfway leaves none of
    // them showing an unsaved value.
    for (int r = primeira;; r += passo) {
        MostraValor(r, coluna, valor);
        if (r == ultima)
            break;
    }
    DesenhaMoldura();
}

void ListaBaseDados::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    // Set before loading, so that another show event during the load does not start it again.
    m_carregada = true;
    ListasGrelha::PrimeiraApresentacao(*this, m_textoTitulo);
    Form_Load();
    Form_Resize();
}

// A text number of 0 gives an empty heading and a negative alignment leaves the column's as it is.
// Either list may be shorter than the grid.
void ListaBaseDados::DefineCabecalhos(const std::vector<int> &textos, const std::vector<int> &alinhamentos)
{
    for (int c = 0; c < MSFG->Cols() && c < int(textos.size()); ++c) {
        MSFG->setTextMatrix(0, c, textos[std::size_t(c)] ? Linguagens2::Traduz(textos[std::size_t(c)]) : QString());
        if (c < int(alinhamentos.size()) && alinhamentos[std::size_t(c)] >= 0)
            MSFG->setColAlignment(c, alinhamentos[std::size_t(c)]);
    }
}

void ListaBaseDados::Form_Resize()
{
    namespace tw = ui::twips;
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    for (QPushButton *b : {Remover, Inserir, Ok})
        tw::setTop(*b, altura - 880 + 300);
    if (Combo2) {
        tw::setTop(*Combo2, altura - 880 + 300);
        tw::setLeft(*Combo2, largura - 2800);
    }
    // Widths come after the grid has its size and before the row heights, because the wrapping of
    // names depends on the column width.
    DefineLargurasColunas(tw::width(*MSFG) - 320);
    // Every figure, unit and group whole (the group shows in column 1, chosen there or not).
    FuncoesPublicas::AjustaColunasValores(*MSFG, ColunaNome, {ColunaGrupo >= 0 ? ColunaGrupo : 1});
    if (Combo1 && ColunaGrupo >= 0)
        tw::setWidth(*Combo1, MSFG->ColWidth(ColunaGrupo));
    // "Sair" closes the strip at the right, after the list's own commands.
    tw::setLeft(*Ok, tw::left(*MSFG) + tw::width(*MSFG) - tw::width(*Ok));
    FuncoesPublicas::PosicionaBotoes(this, false);
    AjustaAlturas();
    CoresGrelha();
    DesenhaMoldura();
}

void ListaBaseDados::CoresGrelha()
{
    MSFG->setBackColor(CorFundoBaseDados);
    MSFG->setGridColor(CorGrelhaBaseDados);
}

db::Database &ListaBaseDados::BaseLista() const
{
    return DbBaseDados;
}

bool ListaBaseDados::PodeEscrever()
{
    return VerificaAdministrador();
}

// A number is taken as the group's ID. A text, as when a group's name is pasted, is looked up
// among the loaded groups; an unknown name throws, so that no row is stored with a group that was
// not found.
db::Value ListaBaseDados::ValorGrupo(const db::Value &valor) const
{
    if (valor.type() != db::Value::Type::Text)
        return valor;
    for (const auto &[grupo, nome] : TabelaGrupos)
        if (nome == valor.toText())
            return grupo;
    throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("No group of that name."));
}

// Deletes the current row, first from the database and then from the grid, so a failed delete
// leaves the row in view. sqlUso takes the ID as its one parameter and gives a count; only above 0
// is the user asked first. Exceptions are left to the button or menu handler.
void ListaBaseDados::RemoveLinhaActual(const QString &tabela, const QString &sqlUso, int pergunta)
{
    if (!PodeEscrever() || !TemLinhas())
        return;
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    if (id == 0)
        return;
    const bool usado = BaseLista().scalar(sqlUso, {id}).toLong() > 0;
    if (usado && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(pergunta), MsgBoxCentrada::Aviso | MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk) {
        MSFG->setFocus(Qt::OtherFocusReason);
        return;
    }
    BaseLista().execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(BaseLista().quotedTable(tabela)), {id});
    RetiraLinha(linha);
}

void ListaBaseDados::MostraUtilizacao(const QString &sql)
{
    const qint64 id = IdLinha(MSFG->Row());
    if (id == 0)
        return;
    QStringList nomes;
    try {
        // All names are collected first, so the recordset is closed before the first message box
        // waits for the user.
        db::Recordset rs = BaseLista().openRecordset(sql, {id});
        for (; !rs.eof(); rs.moveNext())
            nomes << rs.value(0).toText();
    } catch (const std::exception &e) {
        qWarning() << objectName() << ": where-used could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return;
    }
    for (const QString &nome : nomes)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(4059) + QStringLiteral("\r\n\r\n") + nome, MsgBoxCentrada::Ok);
}

void ListaBaseDados::MSFG_MouseUp(int Button, int, double, double)
{
    if (!TemLinhas())
        return;
    if (Button == 2) {
        // A right click moves the cursor to the cell under the pointer, because the menu's
        // commands act on the current cell. On the heading the cursor stays where it was.
        if (MSFG->MouseRow() >= 1 && MSFG->MouseCol() >= 0)
            MSFG->select(MSFG->MouseRow(), MSFG->MouseCol(), MSFG->MouseRow(), MSFG->MouseCol());
        const QString palavra = PopUp::MostraPoPup(ContextoMenu(), ItensOcultos());
        try {
            ExecutaMenu(palavra);
        } catch (const std::exception &e) {
            MostraFalha(e);
        }
    }
    DesenhaMoldura();
}

void ListaBaseDados::ExecutaMenu(const QString &palavra)
{
    if (palavra == QLatin1String("editar")) {
        // Editing from the menu goes through the key handler, so it starts just as it does from
        // the keyboard. The handler takes the key by reference, hence the variable.
        int tecla = 113;
        MSFG_KeyDown(tecla, 0);
    } else if (palavra == QLatin1String("utilizacao")) {
        utilizacao();
    } else if (palavra == QLatin1String("inserir")) {
        Inserir_Click();
    } else if (palavra == QLatin1String("eliminar")) {
        Remover_Click();
    } else if (palavra == QLatin1String("copiar")) {
        Copiar();
    } else if (palavra == QLatin1String("colar")) {
        colar();
    }
}

bool ListaBaseDados::PreparaValorRecurso(int coluna, const QString &texto, ValorEscrito &valor, int textoPrecoNegativo)
{
    if (coluna == ColRecursoNome || coluna == ColRecursoUnidade) {
        const std::optional<QString> nome = FuncoesPublicas::NomeEscrito(texto, coluna == ColRecursoUnidade);
        if (!nome)
            return false;
        // The cut to 5 characters can leave a blank at the end, which the second trim removes:
        // "abcd ef" becomes "abcd " and then "abcd".
        valor.valor = valor.mostrado = coluna == ColRecursoUnidade ? nome->left(5).trimmed() : *nome;
        return true;
    }
    if (coluna != ColRecursoPreco)
        return ListaBaseDados::PreparaValor(coluna, texto, valor);
    const std::optional<double> numero = FuncoesPublicas::AvaliaNumeroEscrito(texto);
    if (!numero)
        return false; // the evaluator's message was shown; the cell still shows the stored price
    if (*numero < 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(textoPrecoNegativo), MsgBoxCentrada::Aviso);
        return false;
    }
    // The typed price is in the displayed currency and is stored multiplied: 2.5 with a
    // DivisorMoeda of 200 is stored as 500. The preco mark makes GravaCampoRecursoId write the
    // price's date as well.
    valor.valor = *numero * DivisorMoeda;
    valor.mostrado = ListaArtigosTexto::Moeda(*numero);
    valor.preco = true;
    return true;
}

void ListaBaseDados::GravaCampoRecurso(const QString &tabela, int linha, int coluna, const ValorEscrito &valor, bool anular)
{
    GravaCampoRecursoId(tabela, IdLinha(linha), linha, coluna, valor, anular);
}

void ListaBaseDados::GravaCampoRecursoId(const QString &tabela, qint64 id, int linha, int coluna, const ValorEscrito &valor,
                                         bool anular)
{
    const char *campo = coluna == ColRecursoGrupo     ? "Grupo"
                        : coluna == ColRecursoNome    ? "Nome"
                        : coluna == ColRecursoUnidade ? "Unidade"
                        : coluna == ColRecursoPreco   ? "PrecoUnitario"
                                                      : nullptr;
    // A column that holds no field of the resource, or a row without an ID, throws before anything
    // is read or recorded for undo.
    if (!campo || id == 0)
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("No resource in that cell."));
    const db::Value v = coluna == ColRecursoGrupo ? ValorGrupo(valor.valor) : valor.valor;
    db::Database &base = BaseLista();
    std::optional<db::Recordset> antes;
    // The whole row is read before the save, since undo needs the old values.
    if (anular) {
        antes.emplace(base.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(base.quotedTable(tabela)), {id}));
        // The undo step names the table really edited, the re-budgeting copy included.
        if (!antes->eof())
            FuncoesPublicas::RegistarAnular(base.path(), tabela, *antes, objectName(), linha, coluna, valor.mostrado);
    }
    std::vector<std::pair<QString, db::Value>> campos{{QLatin1String(campo), v}};
    // Price and date go in one save, so a new price is not stored with the old date.
    if (valor.preco)
        campos.emplace_back(QStringLiteral("Data"), DataPrecoBaseDados());
    GravaLido(tabela, id, coluna, campos);
}
