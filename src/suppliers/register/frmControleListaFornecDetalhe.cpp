/*
 * Shows one supplier for editing: its evaluations, works and specialties in three grids, and its
 * contacts, notes and two marks in boxes below. The constructor builds the controls, and the first
 * show reads the data into m_ficha and from there into the grids and boxes. mostraFicha keeps what
 * it displayed in m_textos, m_excluida and m_encerrada, and registar compares the controls with
 * these to write just the differences. Boxes and marks wait for Ok, while adding or removing a
 * specialty goes to the file at once. Escape closes without saving the boxes.
 */
#include "suppliers/register/frmControleListaFornecDetalhe.h"

#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/BasesFirma.h"
#include "platform/settings/Settings.h"
#include "suppliers/data/ListaEspecialidades.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"
#include "suppliers/register/ContactosFornecedor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

using FichaFornecedor::Campo;

constexpr int kDetalheSemFicha = 6224;
// Used when a single address box is refused; kDetalheEnderecosInvalidos takes over from two on,
// with the captions joined by commas.
constexpr int kDetalheEnderecoInvalido = 6225;
constexpr int kDetalheEnderecosInvalidos = 7501;
constexpr int kDetalheGravacaoFalhou = 6226;
constexpr int kDetalheLeituraFalhou = 6227;
constexpr int kDetalheEspecialidadeInexistente = 6229;

// The colour number carries red in its low byte, so 255 is 0x0000FF here and not blue.
constexpr int kDetalheVermelho = 255;
// Sixteen points: an average of 3.2.
constexpr int kDetalhePontosMedia = 16;
// The texts take no more than their fields hold.
constexpr int kDetalheComprimento = 255;

// Form_Load reads the window size under this application and section and closeEvent writes it
// there; a name changed on one side alone would lose the stored size.
const QString kDetalheApp = QStringLiteral("VidAdud");
const QString kDetalheSeccao = QStringLiteral("Settings");

// The cell text of a criterion code, empty for a code the grading never writes.
QString detalheTextoCriterio(qint64 codigo)
{
    // Code 1 is the grade that carregaAvaliacoes paints red. The points of a code come from
    // AvaliacoesFornecedores::PontosCriterio, not from here.
    switch (codigo) {
    case 3: return Linguagens2::Traduz(8168);
    case 2: return Linguagens2::Traduz(8370);
    case 1: return Linguagens2::Traduz(8170);
    default: return {};
    }
}

// An absent value and a stored null both read as empty text. mostraFicha and registar still tell
// them apart: a null field can be edited, an absent one can't.
QString detalheTexto(const std::optional<db::Value> &valor)
{
    return valor && !valor->isNull() ? valor->toText() : QString();
}

// These four fields are trimmed when shown and checked by registar before they are written; the
// other texts are taken as they stand.
bool detalheEndereco(int campo)
{
    return campo == FichaFornecedor::Email1 || campo == FichaFornecedor::Email2 || campo == FichaFornecedor::Email3
           || campo == FichaFornecedor::Email4;
}

} // namespace

// Builds the controls and reads no data. The supplier isn't a parameter, so Fornecedor must be set
// before the window is first shown.
frmControleListaFornecDetalhe::frmControleListaFornecDetalhe(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmControleListaFornecDetalhe"), parent)
{
    montaJanela();
}

// MSFG is not created here but comes from JanelaGrelha. The order in which the controls are
// created is also Qt's default Tab order, so moving a line below changes how the keyboard walks
// through the window.
void frmControleListaFornecDetalhe::montaJanela()
{
    auto rotulo = [this](const QString &texto) { return new QLabel(texto, this); };
    auto grelha = [this](const char *nome) {
        auto *g = new ui::FlexGrid(this);
        g->setObjectName(QString::fromLatin1(nome));
        return g;
    };
    auto botao = [this](const char *nome, const QString &texto) {
        CommandB::Propriedades p;
        p.Caption = texto;
        p.FaceEstilo = true;
        auto *b = new CommandB(p, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    auto caixa = [this](const char *nome) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        LimiteTexto::Para(*t, kDetalheComprimento);
        return t;
    };
    MSFG2 = grelha("MSFG2");
    MSFG3 = grelha("MSFG3");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMaxVisibleItems(42);
    Adicionar = botao("Adicionar", Linguagens2::Traduz(8355));
    CommandB1 = botao("CommandB1", Linguagens2::Traduz(8356));
    Ok = botao("Ok", Linguagens2::Traduz(204));
    Text1 = caixa("Text1");
    Text3 = caixa("Text3");
    Text5 = caixa("Text5");
    Text4 = caixa("Text4");
    Text7 = caixa("Text7");
    Text6 = caixa("Text6");
    Text9 = caixa("Text9");
    Text8 = caixa("Text8");
    Text2 = caixa("Text2");
    Text10 = caixa("Text10");
    Check1 = new QCheckBox(Linguagens2::Traduz(8371), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(Linguagens2::Traduz(8372), this);
    Check2->setObjectName(QStringLiteral("Check2"));

    // The evaluations over the whole width; below them the works and the specialties side by
    // side; then the contacts and marks; "Sair" at the bottom right. Every control stays a child
    // of the window, where the grid kit's frame expects the grid.
    auto *janela = new QVBoxLayout(this);
    janela->addWidget(rotulo(Linguagens2::Traduz(8373)));
    janela->addWidget(MSFG, 3);
    auto *meio = new QHBoxLayout;
    auto *obras = new QVBoxLayout;
    obras->addWidget(rotulo(Linguagens2::Traduz(8374)));
    obras->addWidget(MSFG3, 1);
    meio->addLayout(obras, 1);
    auto *especialidades = new QVBoxLayout;
    especialidades->addWidget(rotulo(Linguagens2::Traduz(8359)));
    especialidades->addWidget(MSFG2, 1);
    auto *escolha = new QHBoxLayout;
    escolha->addWidget(Combo1, 1);
    escolha->addWidget(Adicionar);
    escolha->addWidget(CommandB1);
    especialidades->addLayout(escolha);
    meio->addLayout(especialidades, 1);
    janela->addLayout(meio, 2);
    auto *contactos = GrelhaContactos(this,
                                      {CaixaContacto{Linguagens2::Traduz(8360), Text1}, {Linguagens2::Traduz(8375), Text5},
                                       {Linguagens2::Traduz(8362), Text7}, {Linguagens2::Traduz(8363), Text9}},
                                      {CaixaContacto{Linguagens2::Traduz(8364), Text3}, {Linguagens2::Traduz(8365), Text4},
                                       {Linguagens2::Traduz(8366), Text6}, {Linguagens2::Traduz(8367), Text8}},
                                      Text2);
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(Check1);
    marcas->addWidget(Check2);
    marcas->addStretch(1);
    contactos->addLayout(marcas, 4, 2, 1, 2);
    contactos->addWidget(rotulo(Linguagens2::Traduz(7235)), 5, 0);
    contactos->addWidget(Text10, 5, 1, 1, 3);
    janela->addLayout(contactos);
    auto *fundo = BarraBotoes::Linha({Ok});
    janela->addLayout(fundo);

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Adicionar, &CommandB::Click, this, [this] { Adicionar_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this] { CommandB1_Click(); });
    // The signal is clicked, not toggled: setChecked in mostraFicha must not raise the
    // confirmation question, which belongs to a click by the user.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_MouseUp(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_MouseUp(); });

    // Column 0 is fixed and gets no width in Form_Resize. Column 1 holds the work, 2 to 6 the five
    // criteria, 7 the average and 8 the notes.
    MSFG->setCols(9);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    MSFG3->setCols(2);
    MSFG3->setRows(1);
    MSFG3->setFixedRows(1);
    MSFG3->setFixedCols(1);
    MSFG2->setCols(2);
    // The specialties have no heading row, so grid row 0 is already the first specialty; in MSFG
    // and MSFG3 the data starts at row 1.
    MSFG2->setRows(0);
    MSFG2->setFixedRows(0);
    MSFG2->setFixedCols(0);
    MSFG2->setSelectionMode(ui::FlexGrid::flexSelectionByRow);
}

// The position in this array is the field number, and Excluida, the first field that is not a
// text, serves as the count. The order must match the Campo values and the captions in
// rotuloCaixa: position 2 is Text5, whose caption is text 8375 in both the layout and the
// messages.
std::array<QLineEdit *, FichaFornecedor::Excluida> frmControleListaFornecDetalhe::caixas() const
{
    return {Text1, Text3, Text5, Text4, Text7, Text6, Text9, Text8, Text2, Text10};
}

// Accepts text fields only, from 0 up to the one before Excluida; the two marks take their
// captions from the check boxes instead.
QString frmControleListaFornecDetalhe::rotuloCaixa(int campo) const
{
    // The captions beside the boxes, in the order of the fields.
    static const int rotulos[] = {8360, 8364, 8375, 8365, 8362, 8366, 8363, 8367, 8392, 7235};
    return RotuloCaixa(rotulos[campo]);
}

// Loading is tied to the first show. Hiding the window and showing it again keeps what was typed.
void frmControleListaFornecDetalhe::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

void frmControleListaFornecDetalhe::Form_Load()
{
    // Set before anything is read, because a message box during the load runs an event loop and a
    // further show event must not start a second load.
    m_carregada = true;
    // Setting the size below can raise resize events; while this flag is up Form_Resize ignores
    // them, and the layout is done once at the end.
    m_aCarregar = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    namespace tw = ui::twips;
    // Height and width are kept in twips; with nothing stored the window opens at 12600 wide by
    // 9600 high.
    tw::setHeight(*this, settings::GetSettingNumber(kDetalheApp, kDetalheSeccao, QStringLiteral("ControleLFDH"), 9600));
    tw::setWidth(*this, settings::GetSettingNumber(kDetalheApp, kDetalheSeccao, QStringLiteral("ControleLFDW"), 12600));

    MSFG->setRowHeight(0, 1000);
    for (int c = 2; c <= 7; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(8, ui::FlexGrid::flexAlignLeftCenter);
    MSFG2->setColAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    const int cabecalhos[] = {0, 7237, 8376, 7259, 8377, 8378, 8379,
                              8380, 439};
    for (int c = 0; c < 9; ++c) {
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
        MSFG->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    MSFG3->setTextMatrix(0, 1, Linguagens2::Traduz(7237));
    Ok->setCaption(Linguagens2::Traduz(204));

    // This must come before mostraFicha, which fills the boxes from the m_ficha read here.
    CarregaFlexGrid();
    CarregaEspecialidades();
    mostraFicha();
    m_aCarregar = false;
    Form_Resize();
}

// Reads the grids and m_ficha again but leaves the boxes alone, so a caller that wants the stored
// texts shown must call mostraFicha afterwards. The evaluations live in a file of their own and
// catch their own errors, so a failure there does not keep the works and specialties from loading.
void frmControleListaFornecDetalhe::CarregaFlexGrid()
{
    for (ui::FlexGrid *g : {MSFG, MSFG2, MSFG3})
        g->setRedraw(false);
    carregaAvaliacoes();
    MSFG3->setRows(1);
    MSFG2->setRows(0);
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    bool falhou = false;
    try {
        // Emptied first, so that a failed read leaves no record from an earlier load: without
        // m_ficha, registar writes nothing and the specialty buttons do nothing.
        m_ficha.reset();
        if (BasesFirma::Existe(caminho)) {
            db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            carregaObras(base);
            // Must precede carregaEspecialidadesFornecedor, which takes the specialty list from
            // m_ficha.
            m_ficha = FichaFornecedor::Le(base, Fornecedor);
            carregaEspecialidadesFornecedor(base);
        } else {
            // A missing file is reported with the same message as an unreadable one.
            falhou = true;
        }
    } catch (const std::exception &e) {
        qWarning() << "frmControleListaFornecDetalhe: the supplier" << Fornecedor << "could not be read:" << e.what();
        falhou = true;
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    // Placed after the catch so that drawing comes back on even when the read failed, and before
    // the message so that the grids are not frozen behind it.
    for (ui::FlexGrid *g : {MSFG, MSFG2, MSFG3})
        g->setRedraw(true);
    if (falhou)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDetalheLeituraFalhou).arg(Fornecedor), MsgBoxCentrada::Aviso);
}

void frmControleListaFornecDetalhe::carregaAvaliacoes()
{
    EsqueceRealce();
    // Cutting the grid down to its heading drops the rows of the previous load before the new
    // count is set, so old texts and red cells don't carry over.
    MSFG->setRows(1);
    std::vector<FichaFornecedor::Avaliacao> avaliacoes;
    const QString caminho = AvaliacoesFornecedores::CaminhoFicheiro(PastaControlo);
    try {
        // No evaluation file yet: no evaluations, and the register has said so once already.
        if (BasesFirma::Existe(caminho)) {
            db::Database aval = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            avaliacoes = FichaFornecedor::Avaliacoes(aval, Fornecedor);
        }
    } catch (const std::exception &e) {
        qWarning() << "frmControleListaFornecDetalhe: the evaluations could not be read:" << e.what();
    }
    MSFG->setRows(1 + int(avaliacoes.size()));
    for (std::size_t i = 0; i < avaliacoes.size(); ++i) {
        const FichaFornecedor::Avaliacao &a = avaliacoes[i];
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, 1, a.obra);
        int pontos = 0;
        // Turns false at the first criterion that is null or not a number. The loop goes on, so
        // the other criteria of that evaluation still show their grades, but the average cell
        // stays empty.
        bool completa = true;
        for (int k = 0; k < 5; ++k) {
            const db::Value &v = a.criterios[std::size_t(k)];
            if (v.isNull() || !v.isNumeric()) {
                completa = false;
                continue;
            }
            const qint64 codigo = v.toLong();
            pontos += AvaliacoesFornecedores::PontosCriterio(codigo);
            // Criterion k goes to column k + 2: the first to column 2, the fifth to column 6, next
            // to the average in column 7.
            MSFG->setTextMatrix(r, k + 2, detalheTextoCriterio(codigo));
            if (codigo == 1)
                MSFG->model().changeStyles(r, k + 2, r, k + 2, [](ui::FlexCellStyle &s) { s.foreColor = kDetalheVermelho; });
        }
        // An evaluation with a criterion left empty has no average, as the standing does not count it.
        if (completa) {
            // The pass rule compares whole points rather than the rounded average: 16 points show
            // 3.2 in the normal colour, 15 points show 3.0 in red.
            MSFG->setTextMatrix(r, 7, FuncoesPublicas::FormataNumero(pontos / 5.0, 1));
            if (pontos < kDetalhePontosMedia)
                MSFG->model().changeStyles(r, 7, r, 7, [](ui::FlexCellStyle &s) { s.foreColor = kDetalheVermelho; });
        }
        if (!a.obs.isNull())
            MSFG->setTextMatrix(r, 8, a.obs.toText());
    }
}

void frmControleListaFornecDetalhe::carregaObras(db::Database &base)
{
    const QStringList obras = FichaFornecedor::Obras(base, Fornecedor);
    MSFG3->setRows(1 + int(obras.size()));
    for (int i = 0; i < obras.size(); ++i)
        MSFG3->setTextMatrix(i + 1, 1, obras[i]);
}

// Needs m_ficha to be loaded. A record without a specialties field leaves the grid empty, as
// CarregaFlexGrid has just cleared it.
void frmControleListaFornecDetalhe::carregaEspecialidadesFornecedor(db::Database &base)
{
    if (!m_ficha || !m_ficha->temEspecialidades)
        return;
    std::vector<FichaFornecedor::Especialidade> lista;
    try {
        lista = FichaFornecedor::DaLista(base, m_ficha->especialidades);
    } catch (const std::exception &e) {
        // Without the catalogue the IDs still show, so that each can be removed.
        qWarning() << "frmControleListaFornecDetalhe: the specialties could not be read:" << e.what();
        for (qint64 id : ListaEspecialidades::Ids(m_ficha->especialidades))
            lista.push_back({id, std::nullopt});
    }
    MSFG2->setRows(int(lista.size()));
    for (std::size_t i = 0; i < lista.size(); ++i) {
        // Column 0 has no width but carries the ID that CommandB1_Click reads back to remove the
        // specialty. An ID without a catalogue text shows a message holding the ID, so the row can
        // still be recognised and removed.
        MSFG2->setTextMatrix(int(i), 0, QString::number(lista[i].id));
        MSFG2->setTextMatrix(int(i), 1, lista[i].texto.value_or(Linguagens2::Traduz(kDetalheEspecialidadeInexistente).arg(lista[i].id)));
    }
}

// Fills the combo box with the catalogue, each entry carrying its ID as item data. A missing file
// or a failed read leaves the list empty, with no message to the user.
void frmControleListaFornecDetalhe::CarregaEspecialidades()
{
    Combo1->clear();
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        if (BasesFirma::Existe(caminho)) {
            db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            for (const FichaFornecedor::Especialidade &e : FichaFornecedor::Catalogo(base))
                Combo1->addItem(e.texto.value_or(QString()), e.id);
        }
    } catch (const std::exception &e) {
        qWarning() << "frmControleListaFornecDetalhe: the specialty catalogue could not be read:" << e.what();
    }
    // Nothing is preselected, so Adicionar has no effect until the user picks an entry.
    Combo1->setCurrentIndex(-1);
}

// Copies m_ficha into the boxes and marks and takes the result as the new baseline for registar,
// so edits not yet saved are overwritten. Without a record everything is emptied and disabled, and
// the user is told.
void frmControleListaFornecDetalhe::mostraFicha()
{
    const std::array<QLineEdit *, FichaFornecedor::Excluida> boxes = caixas();
    for (int c = 0; c < FichaFornecedor::Excluida; ++c) {
        QString texto = m_ficha ? detalheTexto(m_ficha->campos[std::size_t(c)]) : QString();
        if (detalheEndereco(c))
            texto = texto.trimmed();
        boxes[std::size_t(c)]->setText(texto);
        boxes[std::size_t(c)]->setEnabled(m_ficha && m_ficha->campos[std::size_t(c)].has_value());
        // The baseline is the text after trimming. An address stored with a trailing space
        // therefore doesn't count as edited just because it was shown without it.
        m_textos[std::size_t(c)] = texto;
    }
    const auto marcada = [this](Campo c) {
        const std::optional<db::Value> &v = m_ficha->campos[std::size_t(c)];
        return v && !v->isNull() && v->toBool();
    };
    // The test of m_ficha must come first, since marcada dereferences it without checking.
    m_excluida = m_ficha && marcada(FichaFornecedor::Excluida);
    m_encerrada = m_ficha && marcada(FichaFornecedor::Encerrada);
    Check1->setChecked(m_excluida);
    Check2->setChecked(m_encerrada);
    Check1->setEnabled(m_ficha && m_ficha->campos[FichaFornecedor::Excluida].has_value());
    Check2->setEnabled(m_ficha && m_ficha->campos[FichaFornecedor::Encerrada].has_value());
    const bool especialidades = m_ficha && m_ficha->temEspecialidades;
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Adicionar, CommandB1})
        w->setEnabled(especialidades);
    if (!m_ficha)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDetalheSemFicha).arg(Fornecedor), MsgBoxCentrada::Aviso);
}

// Refreshes the grids and m_ficha but not the boxes: texts typed and not saved stay, and are still
// compared with the baseline of the last mostraFicha. The note heights are set again because the
// rows were rebuilt.
void frmControleListaFornecDetalhe::Actualizar()
{
    CarregaFlexGrid();
    ajustaNotas();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmControleListaFornecDetalhe::Procurar()
{
    FuncoesPublicas::ProcurarTexto(*MSFG, 2, 2);
}

// Returns true when the window may close: saved, nothing to save, no record, or the supplier gone.
// It returns false when an address was refused or the save failed, and also when the record had
// changed and was shown anew. All addresses are checked before the first value is collected, so a
// refused one stops the whole save.
bool frmControleListaFornecDetalhe::registar()
{
    if (!m_ficha)
        return true;
    const std::array<QLineEdit *, FichaFornecedor::Excluida> boxes = caixas();
    // A field the record lacks never counts as changed, whatever its box holds.
    const auto mudou = [&](int c) { return m_ficha->campos[std::size_t(c)] && boxes[std::size_t(c)]->text() != m_textos[std::size_t(c)]; };
    // An emptied address clears its field; any other must be one the firm can write to. Every
    // box refused is named at once, and the first takes the focus.
    QStringList recusadas;
    QLineEdit *primeira = nullptr;
    for (int c = 0; c < FichaFornecedor::Excluida; ++c) {
        const QString texto = boxes[std::size_t(c)]->text();
        // Only changed addresses are checked: an invalid one that was already stored doesn't stop
        // the user from saving something else.
        if (!mudou(c) || !detalheEndereco(c) || texto.isEmpty() || FichaFornecedor::EnderecoValido(texto))
            continue;
        recusadas << rotuloCaixa(c);
        if (!primeira)
            primeira = boxes[std::size_t(c)];
    }
    if (primeira) {
        const int texto = recusadas.size() == 1 ? kDetalheEnderecoInvalido : kDetalheEnderecosInvalidos;
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto).arg(recusadas.join(QStringLiteral(", "))), MsgBoxCentrada::Aviso);
        primeira->setFocus(Qt::OtherFocusReason);
        return false;
    }
    std::vector<std::pair<Campo, db::Value>> valores;
    for (int c = 0; c < FichaFornecedor::Excluida; ++c) {
        if (!mudou(c))
            continue;
        QString texto = boxes[std::size_t(c)]->text();
        // The notes field takes no empty text: an emptied note is a single space.
        if (c == FichaFornecedor::Observacoes && texto.isEmpty())
            texto = QStringLiteral(" ");
        // The cast relies on the loop index being the field number, the same order that caixas
        // keeps.
        valores.emplace_back(Campo(c), db::Value(texto));
    }
    if (m_ficha->campos[FichaFornecedor::Excluida] && Check1->isChecked() != m_excluida)
        valores.emplace_back(FichaFornecedor::Excluida, db::Value(Check1->isChecked()));
    if (m_ficha->campos[FichaFornecedor::Encerrada] && Check2->isChecked() != m_encerrada)
        valores.emplace_back(FichaFornecedor::Encerrada, db::Value(Check2->isChecked()));
    // With no difference the database is not even opened for writing.
    if (valores.empty())
        return true;
    db::SaveResult resultado;
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo));
        // The record as it was read goes along with the new values, so the outcome can tell a
        // supplier that has changed or gone since then.
        resultado = FichaFornecedor::Grava(base, Fornecedor, *m_ficha, valores);
    } catch (const std::exception &e) {
        qWarning() << "frmControleListaFornecDetalhe: the supplier" << Fornecedor << "could not be saved:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDetalheGravacaoFalhou).arg(Fornecedor), MsgBoxCentrada::Aviso);
        return false;
    }
    // Pairs each field's name in the table with the caption the user sees, so that a message about
    // the save can speak of the boxes rather than of the table.
    std::vector<MensagemGravacao::Campo> campos;
    for (int c = 0; c < FichaFornecedor::Excluida; ++c)
        campos.push_back({FichaFornecedor::NomeCampo(Campo(c)), rotuloCaixa(c), {}});
    campos.push_back({FichaFornecedor::NomeCampo(FichaFornecedor::Excluida), Check1->text(), {}});
    campos.push_back({FichaFornecedor::NomeCampo(FichaFornecedor::Encerrada), Check2->text(), {}});
    if (MensagemGravacao::Avisa(resultado, campos))
        return true;
    // Gone, there is nothing left to edit; changed, the supplier is shown as stored.
    if (resultado.outcome == db::SaveResult::Outcome::Gone)
        return true;
    // The grids and m_ficha are read first, then the boxes. What the user typed gives way to the
    // stored texts, and returning false keeps the window open to show them.
    CarregaFlexGrid();
    mostraFicha();
    return false;
}

void frmControleListaFornecDetalhe::Ok_Click()
{
    if (registar())
        close();
}

void frmControleListaFornecDetalhe::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // KeyCode is passed by reference; zeroing it tells the caller that the key has been used
        // up.
        KeyCode = 0;
        close();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Handles Escape when the key reaches the window itself rather than MSFG, with the same effect:
// close without registar.
void frmControleListaFornecDetalhe::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    JanelaGrelha::keyPressEvent(evento);
}

// Opens the file for writing and stores the change at once, apart from registar, so closing with
// Escape does not undo it. An exception is reported to the user and gives false.
bool frmControleListaFornecDetalhe::mudaEspecialidade(bool acrescenta, qint64 id)
{
    try {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(PastaControlo));
        return acrescenta ? FichaFornecedor::AcrescentaEspecialidade(base, Fornecedor, id)
                          : FichaFornecedor::RemoveEspecialidade(base, Fornecedor, id);
    } catch (const std::exception &e) {
        qWarning() << "frmControleListaFornecDetalhe: the specialties of" << Fornecedor << "could not be saved:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDetalheGravacaoFalhou).arg(Fornecedor), MsgBoxCentrada::Aviso);
        return false;
    }
}

void frmControleListaFornecDetalhe::Adicionar_Click()
{
    // A catalogue entry without a text sits in the combo box as an empty line; the last test keeps
    // it from being added.
    if (!m_ficha || Combo1->currentIndex() < 0 || Combo1->currentText().isEmpty())
        return;
    mudaEspecialidade(true, Combo1->currentData().toLongLong());
    // The grid is filled from the file whatever the outcome, so it shows what is stored and not
    // what was asked for. Filling it also renews m_ficha, so the next save starts from the record
    // with the new list.
    CarregaFlexGrid();
    ajustaNotas();
}

void frmControleListaFornecDetalhe::CommandB1_Click()
{
    const int linha = MSFG2->Row();
    // With no specialties Rows() is 0, so even a current row of 0 is turned away here before its
    // cells are read.
    if (!m_ficha || linha < 0 || linha >= MSFG2->Rows())
        return;
    const QString pergunta = Linguagens2::Traduz(6305).arg(MSFG2->TextMatrix(linha, 1));
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim)
        mudaEspecialidade(false, MSFG2->TextMatrix(linha, 0).toLongLong());
    CarregaFlexGrid();
    ajustaNotas();
}

// Runs after the box has already switched, so isChecked gives the new state and picks the
// question. Anything but a yes switches it back. The mark itself is written by registar on Ok.
void frmControleListaFornecDetalhe::marca(QCheckBox *caixa, const QString &perguntaMarcada, const QString &perguntaLimpa)
{
    // Raised at the click, before the question, so it stays true whatever the answer.
    FornecedorAlterado = true;
    const bool marcada = caixa->isChecked();
    if (MsgBoxCentrada::MostraMensagem(marcada ? perguntaMarcada : perguntaLimpa, MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim) {
        // Keeps the box's signals quiet while it is put back, so undoing the click is not taken
        // for another change.
        const QSignalBlocker bloqueio(caixa);
        caixa->setChecked(!marcada);
    }
}

void frmControleListaFornecDetalhe::Check1_MouseUp()
{
    marca(Check1, Linguagens2::Traduz(8381), Linguagens2::Traduz(8382));
}

void frmControleListaFornecDetalhe::Check2_MouseUp()
{
    marca(Check2, Linguagens2::Traduz(8383), Linguagens2::Traduz(8382));
}

bool frmControleListaFornecDetalhe::event(QEvent *evento)
{
    // Activation can come before the load has finished its first step; from then on, each
    // activation makes the work column current and gives the grid the focus.
    if (evento->type() == QEvent::WindowActivate && m_carregada) {
        MSFG->setCol(1);
        MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
    return JanelaGrelha::event(evento);
}

void frmControleListaFornecDetalhe::closeEvent(QCloseEvent *evento)
{
    // The base class goes first because it may refuse the close, and then nothing is stored. A
    // window that was never loaded doesn't store its size either, as that would replace the user's
    // own.
    JanelaGrelha::closeEvent(evento);
    if (!evento->isAccepted() || !m_carregada)
        return;
    settings::SaveSetting(kDetalheApp, kDetalheSeccao, QStringLiteral("ControleLFDH"), QString::number(ui::twips::height(*this)));
    settings::SaveSetting(kDetalheApp, kDetalheSeccao, QStringLiteral("ControleLFDW"), QString::number(ui::twips::width(*this)));
}

// A row with a note is as tall as its note wrapped in the notes column.
void frmControleListaFornecDetalhe::ajustaNotas()
{
    namespace tw = ui::twips;
    // Label serves as the measure: it gets the width of the notes column, so the widths must be
    // set before this runs.
    tw::setWidth(*Label, MSFG->ColWidth(8));
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const QString nota = MSFG->TextMatrix(r, 8);
        if (nota.isEmpty())
            continue;
        // The added dots lengthen the text a little, so a note that just fills its last line is
        // measured with room to spare.
        Label->setText(nota + QStringLiteral("...."));
        const int altura = tw::fromPixelsY(Label->heightForWidth(Label->width()));
        // The label answers in pixels and the grid takes twips. A note measured at 500 twips gives
        // a row of 600, and a short one doesn't fall below the default height.
        MSFG->setRowHeight(r, std::max(altura + 100, MSFG->defaultRowHeight()));
    }
}

void frmControleListaFornecDetalhe::Form_Resize()
{
    if (m_aCarregar || !m_carregada)
        return;
    namespace tw = ui::twips;
    for (ui::FlexGrid *g : {MSFG, MSFG2, MSFG3})
        g->setRedraw(false);
    // 320 twips are held back from the columns, and the floor of 0 keeps a very narrow grid from
    // giving negative widths.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // The shares add up to 1. In a grid of 12320 twips w is 12000: the work and the notes get 2400
    // each, and the five criteria and the average 1200 each.
    const double partes[9] = {0, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2};
    for (int c = 0; c < 9; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * w)));
    MSFG3->setColWidth(0, 0);
    MSFG3->setColWidth(1, std::max(tw::width(*MSFG3) - 320, 0));
    MSFG2->setColWidth(0, 0);
    MSFG2->setColWidth(1, std::max(tw::width(*MSFG2) - 320, 0));
    // After the column widths, because a new width for the notes wraps them differently and
    // changes the row heights.
    ajustaNotas();
    for (ui::FlexGrid *g : {MSFG, MSFG2, MSFG3})
        g->setRedraw(true);
    DesenhaMoldura();
}
