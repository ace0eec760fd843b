/*
 * Shows one supplier in a window, lets its specialties be changed straight in the database, and
 * holds the text fields back until the closing button is pressed. The first show loads the record
 * into m_ficha, lists its specialties and fills the boxes, keeping a copy of what they showed in
 * m_textos. On saving, the boxes are compared with that copy, so only differences are written.
 * Adding or removing a specialty re-reads m_ficha and the grid but leaves the boxes and m_textos
 * alone, so typed text stays and still counts as changed. Fornecedor is 0 until a row exists, and
 * the first write gives it its ID.
 */
#include "suppliers/register/frmControleListaFornecDetalhePot.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "suppliers/data/FichaFornecedor.h"
#include "suppliers/data/ListaEspecialidades.h"
#include "suppliers/register/ContactosFornecedor.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace {

// Numbers of the texts handed to Linguagens2::Traduz. Where the caller adds arg(), the text needs
// a place for each value: kPotEmailInvalido takes the address and then the caption of its box,
// kPotEmailsInvalidos one joined list of captions.
constexpr int kPotSemEspecialidade = 6301;
constexpr int kPotNifReferenciado = 6302;
constexpr int kPotNifRegistado = 6303;
constexpr int kPotEmailInvalido = 6304;
constexpr int kPotEmailsInvalidos = 7501;
constexpr int kPotEliminaEspecialidade = 6305;
constexpr int kPotFalha = 6306;
// The home page of the public taxpayer-number lookup; nothing typed is sent to it.
const char *const kPotPesquisaNif = "https://www.nif.pt/";

// Picks out the fields that are trimmed both on loading and on saving, and that must pass
// EnderecoValido unless they are empty.
bool potEmail(int campo)
{
    using namespace FornecedoresPot;
    return campo == Email1 || campo == Email2 || campo == Email3 || campo == Email4;
}

} // namespace

// Only builds the widgets. Fornecedor is set by the opener after construction, so nothing can be
// read from the database until showEvent.
frmControleListaFornecDetalhePot::frmControleListaFornecDetalhePot(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControleListaFornecDetalhePot"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(QStringLiteral("frmControleListaFornecDetalhePot"));
    montaJanela();
    // The layout must already exist here, because minimumSizeHint is computed from it. At 15 twips
    // to the pixel (96 dpi) the wanted size is about 600 by 633 pixels, enlarged if the contents
    // need more.
    resize(QSize(ui::twips::toPixelsX(9000), ui::twips::toPixelsY(9500)).expandedTo(minimumSizeHint()));
}

void frmControleListaFornecDetalhePot::montaJanela()
{
    auto caixa = [this](const char *nome) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        return t;
    };
    auto botao = [this](const char *nome, const QString &texto) { return CommandB::Novo(texto, nome, this, true); };
    Text4 = caixa("Text4");
    Text5 = caixa("Text5");
    Text6 = caixa("Text6");
    Text7 = new QPlainTextEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text1 = caixa("Text1");
    Text3 = caixa("Text3");
    Text8 = caixa("Text8");
    Text11 = caixa("Text11");
    Text10 = caixa("Text10");
    Text9 = caixa("Text9");
    Text13 = caixa("Text13");
    Text12 = caixa("Text12");
    Text2 = caixa("Text2");
    MSFG2 = new ui::FlexGrid(this);
    MSFG2->setObjectName(QStringLiteral("MSFG2"));
    MSFG2->setCols(2);
    // With no heading row, the row count is the number of specialties and row 0 is the first of
    // them; Ok_Click and CommandB1_Click rely on both.
    MSFG2->setRows(0);
    MSFG2->setFixedRows(0);
    MSFG2->setFixedCols(0);
    // Column 0 holds the specialty's ID at zero width, so the user sees only the name while
    // CommandB1_Click can still read the ID.
    MSFG2->setColWidth(0, 0);
    MSFG2->setColAlignment(1, ui::FlexGrid::flexAlignLeftCenter);
    MSFG2->setMinimumHeight(90);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMaxVisibleItems(42);
    Adicionar = botao("Adicionar", Linguagens2::Traduz(8355));
    CommandB1 = botao("CommandB1", Linguagens2::Traduz(8356));
    Procurar = botao("Procurar", Linguagens2::Traduz(149));
    Ok = botao("Ok", Linguagens2::Traduz(204));
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));

    const QString nome = objectName();
    const auto liga = [&](CommandB *b, const char *evento, void (frmControleListaFornecDetalhePot::*accao)()) {
        // The slot outlives this method, so it captures the window name, the event name and the
        // member pointer by value; a reference to any of these locals would dangle by the first
        // click.
        connect(b, &CommandB::Click, this, [this, nome, evento, accao](int) { GuardaEvento(nome, evento, [&] { (this->*accao)(); }); });
    };
    liga(Adicionar, "Adicionar_Click", &frmControleListaFornecDetalhePot::Adicionar_Click);
    liga(CommandB1, "CommandB1_Click", &frmControleListaFornecDetalhePot::CommandB1_Click);
    liga(Procurar, "Procurar_Click", &frmControleListaFornecDetalhePot::Procurar_Click);
    liga(Ok, "Ok_Click", &frmControleListaFornecDetalhePot::Ok_Click);
    DefineBotoesDialogo(Ok, nullptr);

    // The name, locality and taxpayer number; the specialties with their picker; the contacts;
    // the notes; "Sair" at the bottom right.
    auto rotulo = [this](const QString &texto) { return new QLabel(texto, this); };
    auto *janela = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(Linguagens2::Traduz(8357)), 0, 0);
    topo->addWidget(Text4, 0, 1, 1, 2);
    topo->addWidget(rotulo(Linguagens2::Traduz(8358)), 1, 0);
    topo->addWidget(Text5, 1, 1, 1, 2);
    topo->addWidget(rotulo(Linguagens2::Traduz(8001)), 2, 0);
    topo->addWidget(Text6, 2, 1);
    topo->addWidget(Procurar, 2, 2);
    topo->setColumnStretch(1, 1);
    janela->addLayout(topo);
    janela->addWidget(rotulo(Linguagens2::Traduz(8359)));
    // Stretch 2 here against 1 for the notes box gives the grid about two thirds of the height the
    // two share.
    janela->addWidget(MSFG2, 2);
    auto *escolha = new QHBoxLayout;
    escolha->addWidget(Combo1, 1);
    escolha->addWidget(Adicionar);
    escolha->addWidget(CommandB1);
    janela->addLayout(escolha);
    auto *contactos = GrelhaContactos(this,
                                      {CaixaContacto{Linguagens2::Traduz(8360), Text1}, {Linguagens2::Traduz(8361), Text8},
                                       {Linguagens2::Traduz(8362), Text10}, {Linguagens2::Traduz(8363), Text13}},
                                      {CaixaContacto{Linguagens2::Traduz(8364), Text3}, {Linguagens2::Traduz(8365), Text11},
                                       {Linguagens2::Traduz(8366), Text9}, {Linguagens2::Traduz(8367), Text12}},
                                      Text2);
    janela->addLayout(contactos);
    janela->addWidget(rotulo(Linguagens2::Traduz(8368)));
    janela->addWidget(Text7, 1);
    auto *fundo = new QHBoxLayout;
    fundo->addWidget(Label15, 1);
    fundo->addWidget(Ok);
    janela->addLayout(fundo);
}

// Runs its loading once. A window can be shown again, for instance after being hidden, and a
// second load would replace what the user has typed. The flag is set before the loading, so a show
// event arriving while a failure message is open does not start it again.
void frmControleListaFornecDetalhePot::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregada)
        return;
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    Ok->setCaption(Linguagens2::Traduz(204));
    // Must come before mostraFicha, which fills the boxes from the m_ficha read here.
    CarregaEspecialidadesFornecedor();
    CarregaComboEspecialidades();
    mostraFicha();
}

// The log gets the exception's own text, the user its translated cause. The callers' catch blocks
// use it and then decide for themselves whether to go on.
void frmControleListaFornecDetalhePot::avisaFalha(const std::exception &erro)
{
    qWarning() << "frmControleListaFornecDetalhePot:" << erro.what();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPotFalha).arg(Linguagens2::CausaTraduzida(erro)), MsgBoxCentrada::Aviso);
}

// Reads the record again as well as its specialties, since the list of IDs is part of m_ficha. The
// rows are emptied before the database is opened, so a failed opening leaves an empty grid, not
// the previous list, while m_ficha keeps its former value. An ID of 0 gives no record and no rows.
void frmControleListaFornecDetalhePot::CarregaEspecialidadesFornecedor()
{
    // Drawing stays off while the rows are filled. Failures are caught below, so the method still
    // reaches the line that turns it on again.
    MSFG2->setRedraw(false);
    MSFG2->setRows(0);
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        m_ficha = Fornecedor != 0 ? FornecedoresPot::Le(base, Fornecedor) : std::nullopt;
        if (m_ficha) {
            const std::vector<FichaFornecedor::Especialidade> lista = FichaFornecedor::DaLista(base, m_ficha->especialidades);
            MSFG2->setRows(int(lista.size()));
            for (int r = 0; r < int(lista.size()); ++r) {
                MSFG2->setTextMatrix(r, 0, QString::number(lista[std::size_t(r)].id));
                // A specialty without a text is shown by its number: ID 17 appears as "17", and
                // can still be selected and removed.
                MSFG2->setTextMatrix(r, 1, lista[std::size_t(r)].texto.value_or(QString::number(lista[std::size_t(r)].id)));
            }
        }
    } catch (const std::exception &erro) {
        avisaFalha(erro);
    }
    // Leaves 320 twips of the grid's width free: 5000 gives a column of 4680. The lower bound
    // keeps a very narrow grid from asking for a negative width.
    MSFG2->setColWidth(1, std::max(ui::twips::width(*MSFG2) - 320, 0));
    MSFG2->setRedraw(true);
}

void frmControleListaFornecDetalhePot::CarregaComboEspecialidades()
{
    Combo1->clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        for (const FichaFornecedor::Especialidade &e : FichaFornecedor::Catalogo(base))
            Combo1->addItem(e.texto.value_or(QString()), e.id);
    } catch (const std::exception &erro) {
        avisaFalha(erro);
    }
    // Filling an empty combo box makes its first entry current. Clearing that choice means
    // Adicionar_Click does nothing until the user picks a specialty.
    Combo1->setCurrentIndex(-1);
}

// Fills every box from m_ficha, or empties them all when there is no record, and renews the copy
// that GravaFornecedor compares against. It overwrites typed text, so it is called only on the
// first load and after a save conflict.
void frmControleListaFornecDetalhePot::mostraFicha()
{
    for (int c = 0; c < FornecedoresPot::NumeroCampos; ++c) {
        const QString texto = m_ficha ? m_ficha->campos[std::size_t(c)].toText() : QString();
        // Addresses are trimmed here as they are on saving, so blanks stored around one do not
        // count as a change by the user.
        defineCampo(c, potEmail(c) ? texto.trimmed() : texto);
        // The copy is read back from the box because a box may alter its text: notes stored as
        // "a\r\nb" come back from the editor as "a\nb", which would otherwise look like an edit.
        m_textos[std::size_t(c)] = textoCampo(c);
    }
    Label15->setText(m_ficha && !m_ficha->utilizador.isNull() ? Linguagens2::Traduz(8369) + m_ficha->utilizador.toText() : QString());
}

// The array here, the one in defineCampo and the captions in nomeCaixa share one order and must
// change together. The fourth entry is null because the notes live in Text7, a different kind of
// widget, and are handled before the array is used.
QString frmControleListaFornecDetalhePot::textoCampo(int campo) const
{
    if (campo == FornecedoresPot::Observacoes)
        return Text7->toPlainText();
    const QLineEdit *caixas[] = {Text4, Text5, Text6, nullptr, Text1, Text3, Text8, Text11, Text10, Text9, Text13, Text12, Text2};
    return caixas[campo]->text();
}

void frmControleListaFornecDetalhePot::defineCampo(int campo, const QString &texto)
{
    if (campo == FornecedoresPot::Observacoes) {
        Text7->setPlainText(texto);
        return;
    }
    QLineEdit *caixas[] = {Text4, Text5, Text6, nullptr, Text1, Text3, Text8, Text11, Text10, Text9, Text13, Text12, Text2};
    caixas[campo]->setText(texto);
}

QString frmControleListaFornecDetalhePot::nomeCaixa(int campo) const
{
    // The captions beside the boxes, in the order of the fields.
    static const int rotulos[FornecedoresPot::NumeroCampos] = {8357, 8358, 8001, 8368, 8360, 8364, 8361,
                                                               8365, 8362, 8366, 8363, 8367, 8392};
    return RotuloCaixa(rotulos[campo]);
}

void frmControleListaFornecDetalhePot::Actualizar()
{
    CarregaEspecialidadesFornecedor();
}

void frmControleListaFornecDetalhePot::Adicionar_Click()
{
    // Also turns away a catalogue entry without a text, which CarregaComboEspecialidades adds as
    // an empty string.
    if (Combo1->currentIndex() < 0 || Combo1->currentText().isEmpty())
        return;
    const qint64 especialidade = Combo1->currentData().toLongLong();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // For a new supplier the returned ID replaces the 0, so later additions and the final save
        // work on that row. If the call throws, the assignment does not happen and Fornecedor
        // keeps its value.
        Fornecedor = FornecedoresPot::AcrescentaEspecialidade(base, Fornecedor, especialidade, FuncoesPublicas::UtilizadorActual());
    } catch (const std::exception &erro) {
        avisaFalha(erro);
    }
    // Read again after a failure too, so the grid shows what is stored. The boxes are not
    // refilled: a name typed before the first addition is still there and still differs from
    // m_textos.
    CarregaEspecialidadesFornecedor();
    if (m_ficha && !m_ficha->utilizador.isNull())
        Label15->setText(Linguagens2::Traduz(8369) + m_ficha->utilizador.toText());
}

void frmControleListaFornecDetalhePot::CommandB1_Click()
{
    const int r = MSFG2->Row();
    // Nothing can be removed from an empty grid, without a valid current row, or from a supplier
    // that has no row yet.
    if (MSFG2->Rows() == 0 || r < 0 || r >= MSFG2->Rows() || Fornecedor == 0)
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPotEliminaEspecialidade).arg(MSFG2->TextMatrix(r, 1)), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim) {
        CarregaEspecialidadesFornecedor();
        return;
    }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        FornecedoresPot::RemoveEspecialidade(base, Fornecedor, MSFG2->TextMatrix(r, 0).toLongLong());
    } catch (const std::exception &erro) {
        avisaFalha(erro);
    }
    CarregaEspecialidadesFornecedor();
}

void frmControleListaFornecDetalhePot::Procurar_Click()
{
    shell::openWebPage(QUrl(QString::fromLatin1(kPotPesquisaNif)));
}

// Runs in stages: the addresses, the list of changed fields, the holder of the taxpayer number,
// then the creation or the update. The first two touch no database, and a refusal at any check
// returns before the write. True tells Ok_Click that it may close the window, which includes the
// case where the record no longer exists.
bool frmControleListaFornecDetalhePot::GravaFornecedor()
{
    const QString nif = FornecedoresPot::NifGuardado(Text6->text());
    // An emptied box clears its address; those that cannot be an address stop the save, all
    // named in one message.
    QStringList recusadas;
    QString primeiroTexto;
    for (int c = 0; c < FornecedoresPot::NumeroCampos; ++c) {
        const QString texto = textoCampo(c).trimmed();
        if (!potEmail(c) || texto.isEmpty() || FichaFornecedor::EnderecoValido(texto))
            continue;
        if (recusadas.isEmpty())
            primeiroTexto = texto;
        recusadas << nomeCaixa(c);
    }
    // One bad address is quoted with its caption; with two or more, only the captions are listed,
    // separated by commas.
    if (recusadas.size() == 1) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPotEmailInvalido).arg(primeiroTexto, recusadas.front()), MsgBoxCentrada::Aviso);
        return false;
    }
    if (recusadas.size() > 1) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPotEmailsInvalidos).arg(recusadas.join(QStringLiteral(", "))), MsgBoxCentrada::Aviso);
        return false;
    }
    // Holds only what differs from m_textos: if just the telephone was edited, it has one entry
    // and the other fields are not sent.
    FornecedoresPot::Valores valores;
    for (int c = 0; c < FornecedoresPot::NumeroCampos; ++c) {
        QString texto = c == FornecedoresPot::Nif ? nif : textoCampo(c);
        if (potEmail(c))
            texto = texto.trimmed();
        // The number is put through NifGuardado on both sides, so a difference that this
        // conversion removes is not a change.
        const QString antes = c == FornecedoresPot::Nif ? FornecedoresPot::NifGuardado(m_textos[std::size_t(c)]) : m_textos[std::size_t(c)];
        if (texto != antes)
            valores.emplace_back(FornecedoresPot::Campo(c), db::Value(texto));
    }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        if (const std::optional<FornecedoresPot::Titular> t = FornecedoresPot::TitularNif(base, nif, Fornecedor)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(t->registado ? kPotNifRegistado : kPotNifReferenciado).arg(t->nome), MsgBoxCentrada::Aviso);
            return false;
        }
        // Without a loaded record the boxes started empty, so valores holds each field that was
        // filled in, which is what a new row needs.
        if (Fornecedor == 0 || !m_ficha) {
            Fornecedor = FornecedoresPot::Cria(base, valores);
        } else {
            // The number is judged again inside the save: another user may have taken it since.
            const db::SaveResult r = FornecedoresPot::Grava(base, Fornecedor, *m_ficha, valores, [&](db::Database &b, db::LoadedRecord &) {
                const std::optional<FornecedoresPot::Titular> t = FornecedoresPot::TitularNif(b, nif, Fornecedor);
                return t ? Linguagens2::Traduz(t->registado ? kPotNifRegistado : kPotNifReferenciado).arg(t->nome) : QString();
            });
            std::vector<MensagemGravacao::Campo> campos;
            for (int c = 0; c < FornecedoresPot::NumeroCampos; ++c)
                campos.push_back({FornecedoresPot::NomeCampo(FornecedoresPot::Campo(c)), nomeCaixa(c), {}});
            if (!MensagemGravacao::Avisa(r, campos)) {
                // After a conflict the stored values replace the typed ones and the window stays
                // open, so the user starts again from the current record. Other refusals keep the
                // typed text, except Gone, which returns true because there is nothing left to
                // save to.
                if (r.outcome == db::SaveResult::Outcome::Conflict) {
                    CarregaEspecialidadesFornecedor();
                    mostraFicha();
                }
                return r.outcome == db::SaveResult::Outcome::Gone;
            }
            // Brings the loaded record level with what was just written, so a later save from this
            // window starts from the new values.
            for (const auto &[campo, valor] : valores)
                m_ficha->campos[std::size_t(campo)] = valor;
        }
    } catch (const std::exception &erro) {
        avisaFalha(erro);
        return false;
    }
    for (int c = 0; c < FornecedoresPot::NumeroCampos; ++c)
        m_textos[std::size_t(c)] = textoCampo(c);
    return true;
}

void frmControleListaFornecDetalhePot::Ok_Click()
{
    // At least one specialty must be listed before the fields are saved. Additions are written at
    // once, so the grid's row count is enough to tell.
    if (MSFG2->Rows() == 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPotSemEspecialidade), MsgBoxCentrada::Ok);
        return;
    }
    // A refused save keeps the window open with what was typed, for the user to mend.
    if (!GravaFornecedor())
        return;
    close();
}

void frmControleListaFornecDetalhePot::keyPressEvent(QKeyEvent *evento)
{
    // Closes without calling GravaFornecedor, so typed text is dropped. Specialties already added
    // or removed stay as they are, and so does a new supplier's row made by adding one.
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ChildWindow::keyPressEvent(evento);
}
