/*
 * Shows the base resources of one type, 1 or 4, in an editable grid and collects the ones the user
 * clicks. Row n of the grid stands for m_recursos[n - 1], and picking, editing and deleting all
 * rest on that match, so both are rebuilt together in CarregaRecursos. Picks live in five parallel
 * lists, kept by resource id rather than by row; they survive the closing of the window only when
 * Ok_Click ran first. Edits, deletions and insertions go to the database at once, whatever button
 * closes the dialog, and each needs administrator mode.
 */
#include "planning/chapterplan/dialogs/frmPlanoCapituloEquipasInserirRecursos.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "planning/chapterplan/GanttDisposicao.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QDebug>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using ui::FlexGrid;

namespace {

constexpr int kPickEmUso = 643;
constexpr int kPickPrecoInvalido = 6487;
constexpr int kPickSoAdministrador = 4048;
const char *const kPickCriar = "frmPlanoCapitulosCriarNovoEquipaRecurso";

// A price in the regional form, the one its cell reads back when it is edited.
QString TextoPreco(double preco)
{
    // Both the loaded cells and the value shown after an edit pass through here, so a price looks
    // the same before and after it is saved.
    return FuncoesPublicas::FormataQuantidade(preco, 6);
}

} // namespace

frmPlanoCapituloEquipasInserirRecursos::frmPlanoCapituloEquipasInserirRecursos(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmPlanoCapituloEquipasInserirRecursos"), parent)
{
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColPreco;
    // Entries follow column order: the third column takes at most 250 characters.
    ComprimentoMaximo = {0, 0, 250};
    // A typed value goes to its own row only.
    ModoGravacao = Gravacao::UmaCelula;
    GravaApenasLinhaEdicao = true;
    Option1 = new QRadioButton(this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option4 = new QRadioButton(this);
    Option4->setObjectName(QStringLiteral("Option4"));
    Eliminar = CommandB::Novo(Linguagens2::Traduz(225), "Eliminar", this, true);
    Inserir = CommandB::Novo(Linguagens2::Traduz(5091), "Inserir", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this, true);
    const QString nome = objectName();
    connect(Option1, &QRadioButton::clicked, this, [this] { Option_Click(1); });
    connect(Option4, &QRadioButton::clicked, this, [this] { Option_Click(4); });
    // The two buttons that touch the database run inside GuardaEvento, which gets the window and
    // handler names; Ok and Cancelar only close and are called directly.
    connect(Eliminar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this](int) { Cancelar_Click(); });
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    auto *coluna = new QVBoxLayout(this);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(Option1);
    opcoes->addWidget(Option4);
    opcoes->addStretch();
    coluna->addLayout(opcoes);
    coluna->addWidget(MSFG, 1);
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok}, {Eliminar, Inserir});
    coluna->addLayout(botoes);
    MSFG->setMinimumSize(420, 240);
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmPlanoCapituloEquipasInserirRecursos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // Loading happens on the first show only, so hiding and showing the window again keeps the
    // type and rows in view.
    if (!m_carregado)
        Form_Load();
}

void frmPlanoCapituloEquipasInserirRecursos::Form_Load()
{
    m_carregado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(583));
    Option1->setText(Linguagens2::Traduz(3016));
    Option4->setText(Linguagens2::Traduz(3019));
    Option1->setChecked(true);
    MSFG->setTextMatrix(0, ColId, QStringLiteral("ID"));
    MSFG->setTextMatrix(0, ColUnidade, Linguagens2::Traduz(3009));
    MSFG->setTextMatrix(0, ColPreco, Linguagens2::Traduz(3011));
    MSFG->setTextMatrix(0, ColTipo, Linguagens2::Traduz(433));
    MSFG->setColAlignment(ColNome, FlexGrid::flexAlignLeftCenter);
    // The mode is read once here for the look of the buttons; each handler that writes checks
    // again through VerificaAdministrador before it acts.
    const bool administrador = ModoAdministradorActivo();
    for (CommandB *b : {Eliminar, Inserir}) {
        b->setEnabled(administrador);
        b->setToolTip(administrador ? QString() : Linguagens2::Traduz(kPickSoAdministrador));
    }
    if (!administrador)
        UltimaColunaEditavel = 0; // nothing typed without the mode
    // Matches Option1, checked above; the type must be set before the title and the rows, which
    // both depend on it.
    m_tipo = 1;
    MostraTituloTipo();
    CarregaRecursos();
    Form_Resize();
}

void frmPlanoCapituloEquipasInserirRecursos::MostraTituloTipo()
{
    MSFG->setTextMatrix(0, ColNome, Linguagens2::Traduz(m_tipo == 4 ? 3019 : 3016));
}

void frmPlanoCapituloEquipasInserirRecursos::CarregaRecursos()
{
    CargaGrelha carga(*MSFG);
    // The flag's former value is kept and put back at the end, rather than set to false, so a load
    // started inside another one doesn't end the outer one's state early.
    const bool lista = ACarregarLista;
    ACarregarLista = true;
    try {
        m_recursos = planning::recursosBase(DbBaseDados, m_tipo);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapituloEquipasInserirRecursos:" << erro.what();
        // A failed read leaves an empty list and a grid with just its header, so no row can point
        // at a resource from the previous load.
        m_recursos.clear();
    }
    // Cutting back to the header first drops the old rows, then the grid grows to one row per
    // resource: 12 resources give 13 rows.
    MSFG->setRows(1);
    MSFG->setRows(1 + int(m_recursos.size()));
    for (std::size_t i = 0; i < m_recursos.size(); ++i) {
        const planning::RecursoBase &r = m_recursos[i];
        const int l = int(i) + 1;
        MSFG->setTextMatrix(l, ColId, QString::number(r.id));
        MSFG->setTextMatrix(l, ColNome, r.descricao);
        MSFG->setTextMatrix(l, ColUnidade, r.unidade);
        MSFG->setTextMatrix(l, ColPreco, TextoPreco(r.preco));
        MSFG->setTextMatrix(l, ColTipo, QString::number(r.tipo));
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarLista = lista;
}

void frmPlanoCapituloEquipasInserirRecursos::Actualizar()
{
    CarregaRecursos();
    DesenhaMoldura();
}

void frmPlanoCapituloEquipasInserirRecursos::Procurar()
{
    FuncoesPublicas::ProcurarTextoInserir(*MSFG, ColNome, ColNome);
}

void frmPlanoCapituloEquipasInserirRecursos::Option_Click(int tipo)
{
    // Any value but 4 counts as type 1, so the reload below always has one of the two types the
    // option buttons offer.
    m_tipo = tipo == 4 ? 4 : 1;
    (m_tipo == 4 ? Option4 : Option1)->setChecked(true);
    MostraTituloTipo();
    CarregaRecursos();
    MSFG->setCol(ColNome);
}

void frmPlanoCapituloEquipasInserirRecursos::PintaEscolha(int linha, bool escolhida)
{
    MSFG->model().changeStyles(linha, ColNome, linha, ColNome, [escolhida](ui::FlexCellStyle &s) {
        s.backColor = escolhida ? planning::rgbPlano(0, 0, 255) : -1;
        s.foreColor = escolhida ? planning::rgbPlano(255, 255, 255) : -1;
    });
}

void frmPlanoCapituloEquipasInserirRecursos::MSFG_MouseDown(int Button, int Shift, double x, double y)
{
    // The base class handles the press first; the row and column are read only afterwards.
    JanelaGrelha::MSFG_MouseDown(Button, Shift, x, y);
    const int linha = MSFG->Row();
    if (linha >= 1 && linha <= int(m_recursos.size()) && MSFG->Col() == ColNome) {
        const planning::RecursoBase &r = m_recursos[std::size_t(linha - 1)];
        // A click on the name toggles the pick. With ids 7, 9 and 12 picked, a second click on 9
        // finds index 1 and removes that entry from all five lists. They must change together,
        // since the same index describes one resource in each.
        const qsizetype i = registos.indexOf(r.id);
        if (i >= 0) {
            for (auto *lista : {&TipoSeleccionado, &NomeSeleccionado, &UnidadeSeleccionada, &PrecoSeleccionado})
                lista->removeAt(i);
            registos.removeAt(i);
            PintaEscolha(linha, false);
        } else {
            registos.append(r.id);
            TipoSeleccionado.append(QString::number(r.tipo));
            NomeSeleccionado.append(r.descricao);
            UnidadeSeleccionada.append(r.unidade);
            // The price is taken as the cell's formatted text, not as the number in r.preco.
            PrecoSeleccionado.append(MSFG->TextMatrix(linha, ColPreco));
            PintaEscolha(linha, true);
        }
    }
    Ok->setEnabled(!registos.isEmpty());
}

bool frmPlanoCapituloEquipasInserirRecursos::GravaCelula(int linha, int coluna, const QString &texto)
{
    // Returning false tells the caller nothing was stored; the header, rows past the list and
    // columns outside name to price end here.
    if (linha < 1 || linha > int(m_recursos.size()) || coluna < ColNome || coluna > ColPreco)
        return false;
    planning::RecursoBase &r = m_recursos[std::size_t(linha - 1)];
    db::Value valor;
    QString mostrado = texto;
    QString campo;
    if (coluna == ColNome) {
        campo = QStringLiteral("descricao");
        valor = texto;
    } else if (coluna == ColUnidade) {
        campo = QStringLiteral("unidade");
        // A unit keeps its first five characters, and the cut text is both stored and shown:
        // "metros" becomes "metro".
        mostrado = texto.left(5);
        valor = mostrado;
    } else {
        campo = QStringLiteral("preco");
        // Text that isn't a number is refused before the administrator check and before any write.
        // An entry of -3 passes, but is saved and shown as 0.
        const std::optional<double> preco = FuncoesPublicas::LeNumero(texto.trimmed());
        if (!preco) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPickPrecoInvalido).arg(texto), MsgBoxCentrada::Aviso);
            return false;
        }
        // A negative price is stored as none.
        const double p = *preco < 0 ? 0.0 : *preco;
        valor = p;
        mostrado = TextoPreco(p);
    }
    if (!VerificaAdministrador())
        return false;
    try {
        const db::SaveResult gravado = planning::gravaCampoRecursoBase(DbBaseDados, r.registo, campo, valor);
        // The headings in the grid serve as field captions for the message, and a price in it is
        // formatted as in its cell. When Avisa returns false the list is read again, so the grid
        // shows what the database holds instead of the typed text.
        if (!MensagemGravacao::Avisa(gravado, {{QStringLiteral("descricao"), MSFG->TextMatrix(0, ColNome), {}},
                                               {QStringLiteral("unidade"), MSFG->TextMatrix(0, ColUnidade), {}},
                                               {QStringLiteral("preco"), MSFG->TextMatrix(0, ColPreco),
                                                [](const db::Value &v) { return TextoPreco(v.toDouble()); }}})) {
            Actualizar();
            return false;
        }
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapituloEquipasInserirRecursos", erro, false);
        Actualizar();
        return false;
    }
    // Only after the write succeeds do the list entry and then the cell take the new value, which
    // keeps row and resource in step without a reload.
    if (coluna == ColNome)
        r.descricao = mostrado;
    else if (coluna == ColUnidade)
        r.unidade = mostrado;
    else
        r.preco = valor.toDouble();
    MSFG->setTextMatrix(linha, coluna, mostrado);
    return true;
}

void frmPlanoCapituloEquipasInserirRecursos::Eliminar_Click()
{
    const int linha = MSFG->Row();
    if (linha < 1 || linha > int(m_recursos.size()) || !VerificaAdministrador())
        return;
    const qint64 id = m_recursos[std::size_t(linha - 1)].id;
    try {
        // A false result means the resource is in use: the user is told and the list stays as it
        // is. An exception is reported too, but then falls through to the reload, as a successful
        // deletion does.
        if (!planning::eliminaRecursoLivre(DbBaseDados, id)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPickEmUso), MsgBoxCentrada::Ok);
            return;
        }
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapituloEquipasInserirRecursos", erro, false);
    }
    Actualizar();
}

void frmPlanoCapituloEquipasInserirRecursos::Inserir_Click()
{
    const QString forma = QString::fromLatin1(kPickCriar);
    if (!WindowRegistry::isRegistered(forma) || !VerificaAdministrador())
        return;
    // Cleared before the dialog opens, so an id above zero afterwards can only come from this run;
    // zero means nothing was created.
    IdNovoRegisto = 0;
    {
        // The inner block destroys the dialog before the list is reloaded.
        std::unique_ptr<ChildWindow> dialogo(WindowRegistry::create(forma));
        if (!dialogo)
            return;
        dialogo->setProperty("tiporecurso", float(m_tipo));
        ui::dialogHost().runModal(*dialogo);
    }
    if (IdNovoRegisto <= 0)
        return;
    // The new resource may be of the other type, so the option, title and rows switch to its type
    // first; otherwise the search by id below could miss it.
    Option_Click(int(TipoNovoRecurso));
    for (int r = 1; r < MSFG->Rows(); ++r)
        if (MSFG->TextMatrix(r, ColId).toLongLong() == IdNovoRegisto) {
            MSFG->setTopRow(r);
            MSFG->setRow(r);
            break;
        }
    DesenhaMoldura();
}

void frmPlanoCapituloEquipasInserirRecursos::Ok_Click()
{
    // Must be set before close(), because closeEvent reads it to decide whether the picks are
    // kept.
    m_aceite = true;
    close();
}

void frmPlanoCapituloEquipasInserirRecursos::Cancelar_Click()
{
    close();
}

void frmPlanoCapituloEquipasInserirRecursos::closeEvent(QCloseEvent *evento)
{
    // Only Aceitar hands the picks back.
    if (!m_aceite) {
        // Closing by Cancelar or by the window's own button both end here with the flag unset, and
        // all five lists are emptied together so the caller finds no picks.
        registos.clear();
        TipoSeleccionado.clear();
        NomeSeleccionado.clear();
        UnidadeSeleccionada.clear();
        PrecoSeleccionado.clear();
    }
    JanelaGrelha::closeEvent(evento);
}

void frmPlanoCapituloEquipasInserirRecursos::Form_Resize()
{
    const double w = std::max(ui::twips::width(*MSFG) - 320.0, 0.0);
    // The shares add up to 1 over the width left after 320 twips are set aside. A grid 6320 twips
    // wide leaves 6000, split into 3600, 900 and 1500; columns with share 0 get no width, though
    // their cells still hold text, such as the id that Inserir_Click searches.
    const double partes[NumColunas] = {0, 0, 0.6, 0.15, 0.25, 0, 0};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::nearbyint(partes[c] * w)));
    JanelaGrelha::Form_Resize();
}
