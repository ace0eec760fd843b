#include "planning/memorandum/windows/frmImagensMDEditar.h"

#include "common/CommandB.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "firm/Direitos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/office/DocxTextBridge.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace tw = ui::twips;

namespace {

const QString edApp = QStringLiteral("VidAdud");
const QString edSeccao = QStringLiteral("Settings");
constexpr int edSemDireitoModelo = 6693;
constexpr int edCancelar = 220;
constexpr int edAtribuicoesMudaram = 5986;
constexpr int edTextoIlegivel = 6698;
constexpr int edTextoIlegivelPorque = 7441;
constexpr int edRazoesIlegivel = 7442;
constexpr int edNaoMantido = 6699;
constexpr int edNomesPerdas = 6955;
constexpr int edFalhaGravarTexto = 6956;
constexpr int edFalhaGravarPlano = 6957;
constexpr int edSemTarefa = 6958;
constexpr int edQuantidadeNegativa = 6959;
constexpr int edSubstituiIlegivel = 2200;
constexpr int edGravadoSem = 2204;
constexpr int edAlteradoAoLadoIlegivel = 12204;
constexpr int edLeiturasIdas = 12207;
// How much of a text another user stored a message quotes.
constexpr int edTextoMostrado = 300;
constexpr int edColQuantidade = 3;
// The width the text box wants, in twips: the window opens at least that wide, then follows the user.
constexpr int edLarguraDesenho = 15000;

int edDefinicao(const char *chave, int omissao)
{
    const double v = settings::GetSettingNumber(edApp, edSeccao, QLatin1String(chave), omissao);
    return v > 0 ? int(v) : omissao;
}

QString edDiasTexto(double dias)
{
    return FuncoesPublicas::FormataNumero(dias, 1) + Linguagens2::Traduz(9556);
}

} // namespace

frmImagensMDEditar::frmImagensMDEditar(QWidget *parent) : JanelaGrelha(QStringLiteral("frmImagensMDEditar"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(9546));
    Label1 = new QLabel(Linguagens2::Traduz(9557), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(Linguagens2::Traduz(9558), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(Linguagens2::Traduz(9559), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    RTB = new QTextEdit(this);
    RTB->setObjectName(QStringLiteral("RTB"));
    RTB->setAcceptRichText(true);
    RTB2 = new QTextEdit(this);
    RTB2->setObjectName(QStringLiteral("RTB2"));
    RTB2->setAcceptRichText(false);
    VScroll2 = new QScrollBar(Qt::Vertical, this);
    VScroll2->setObjectName(QStringLiteral("VScroll2"));
    VScroll2->setFixedSize(tw::toPixelsX(255), tw::toPixelsY(375));
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(edCancelar), "Cancelar", this, true);

    PrimeiraColunaEditavel = edColQuantidade;
    UltimaColunaEditavel = edColQuantidade;
    ComprimentoMaximo.assign(21, 0);
    GravaApenasLinhaEdicao = true;
    MSFG->setCols(4);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    MSFG->setMinimumSize(200, 80);

    // The text at the left; the articles over the resources at the right; the duration, the
    // task's kind and the buttons along the bottom.
    auto *texto = new QVBoxLayout;
    texto->addWidget(Label1);
    texto->addWidget(RTB, 1);
    auto *lado = new QVBoxLayout;
    lado->addWidget(Label2);
    lado->addWidget(RTB2, 4);
    lado->addWidget(MSFG, 1);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(texto, 18);
    corpo->addLayout(lado, 11);
    auto *fundo = new QHBoxLayout;
    fundo->addWidget(VScroll2);
    fundo->addWidget(Label3);
    fundo->addSpacing(tw::toPixelsX(300));
    fundo->addWidget(Label4);
    fundo->addStretch();
    fundo->addWidget(Cancelar);
    fundo->addWidget(Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    layout->addLayout(fundo);

    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this](int) { Cancelar_Click(); });
    connect(VScroll2, &QScrollBar::valueChanged, this, [this, nome](int) { GuardaEvento(nome, "VScroll2_Change", [&] { VScroll2_Change(); }); });
    connect(RTB, &QTextEdit::textChanged, this, [this] { TextoMemoriaAlterado = true; });
    RTB->installEventFilter(this);
    DefineBotoesDialogo(Ok, Cancelar);
}

frmImagensMDEditar::~frmImagensMDEditar() = default;

void frmImagensMDEditar::showEvent(QShowEvent *evento)
{
    if (!m_aberta) {
        m_aberta = true;
        GuardaEvento(objectName(), "Form_Load", [&] { Form_Load(); });
    }
    JanelaGrelha::showEvent(evento);
}

office::ProjectPlan *frmImagensMDEditar::planoActivo() const
{
    if (Plano && Plano->isOpen())
        return Plano;
    return PlanoDaSessao ? office::PlanSession::instance().active() : nullptr;
}

void frmImagensMDEditar::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    resize(QSize(tw::toPixelsX(std::max(edDefinicao("ImagensMDEditarW", 6000), edLarguraDesenho)),
                 tw::toPixelsY(edDefinicao("ImagensMDEditarH", 8000)))
               .expandedTo(minimumSizeHint()));
    RTB->clear();
    RTB2->clear();
    QPalette cor = RTB2->palette();
    cor.setColor(QPalette::Base, QColor(240, 240, 250));
    RTB2->setPalette(cor);
    RTB2->setAutoFillBackground(true);

    office::ProjectPlan *plano = planoActivo();
    const office::PlanTask tarefa = plano ? plano->taskByUid(esteuniqueid) : office::PlanTask();
    if (!tarefa) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(edSemTarefa), MsgBoxCentrada::Aviso);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_duracao = tarefa.durationMinutes();
    m_minutosDia = plano->minutesPerDay();
    m_sumario = tarefa.isSummary();
    // Whole days, halves to the even neighbour.
    const double dias = double(m_duracao) / m_minutosDia;
    const double inteiros = std::nearbyint(dias);
    if (m_sumario)
        VScroll2->setEnabled(false);

    QFont negrito = Label4->font();
    negrito.setBold(true);
    QFont normal = negrito;
    normal.setBold(false);
    // A plan without slack for the task reads as critical, as a slack of 0.
    const qint64 folga = tarefa.totalSlack().value_or(0);
    if (folga == 0) {
        Label4->setText(Linguagens2::Traduz(9560));
        Label4->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        Label4->setFont(negrito);
    } else {
        Label4->setText(Linguagens2::Traduz(9561) + edDiasTexto(folga / 10.0 / m_minutosDia));
        Label4->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
        Label4->setFont(normal);
    }
    if (inteiros < 0.1) {
        Label4->setText(Linguagens2::Traduz(9562));
        Label4->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
        Label4->setFont(negrito);
    }

    CarregaTexto();

    CarregaArtigosAssociados();
    MSFG->setTextMatrix(0, 1, Linguagens2::Traduz(3006));
    MSFG->setTextMatrix(0, 2, Linguagens2::Traduz(3030));
    MSFG->setTextMatrix(0, edColQuantidade, Linguagens2::Traduz(3010));
    CarregaRecursosTarefa();

    m_aCarregar = true;
    m_duracaoAlterada = false;
    MostraDuracao();
    if (m_duracao > 0) {
        // A task longer than 500 days keeps its own length within reach of the bar.
        const int maximo = int(std::max(500.0, inteiros));
        VScroll2->setRange(1, maximo);
        VScroll2->setSingleStep(1);
        VScroll2->setPageStep(1);
        if (inteiros >= 1)
            VScroll2->setValue(int(inteiros));
    } else
        VScroll2->setEnabled(false);
    m_aCarregar = false;
    Form_Resize();
    RTB->setFocus(Qt::OtherFocusReason);
}

QString frmImagensMDEditar::destinoTexto() const
{
    const bool temTexto = !estaimagem.isEmpty() || !estaimagemalterado.isEmpty();
    return temTexto ? esteficheiroalterado : esteficheiro;
}

void frmImagensMDEditar::CarregaTexto()
{
    // The changed text when there is one, else the task text.
    const QString lido = !estaimagemalterado.isEmpty() ? esteficheiroalterado : !estaimagem.isEmpty() ? esteficheiro : QString();
    // What the save goes against is taken before the text is read, of the file it writes and of
    // the package it writes on: a write, a removal or a rename in between makes the save refuse,
    // never pass over it.
    m_destinoLido = office::fileVersion(destinoTexto());
    m_pacoteLido = lido == destinoTexto() ? m_destinoLido : office::fileVersion(lido);
    m_ilegivel.clear();
    // The text is read into a document of its own, handed to the box once whole: read into the
    // document the box shows, every paragraph and cell of its tables would be laid out as it came.
    const QTextDocument &mostrado = *RTB->document();
    auto *documento = new QTextDocument(RTB);
    documento->setDefaultFont(mostrado.defaultFont());
    documento->setDefaultTextOption(mostrado.defaultTextOption());
    documento->setDocumentMargin(mostrado.documentMargin());
    documento->setUseDesignMetrics(mostrado.useDesignMetrics());
    m_carregado = lido;
    if (!m_carregado.isEmpty()) {
        const office::DocxTextLoad lido = office::DocxTextBridge::load(m_carregado, *documento);
        if (!lido.ok) {
            const QString razao = Linguagens2::Traduz(edRazoesIlegivel).split(QLatin1Char('|')).value(int(lido.refusal));
            MsgBoxCentrada::MostraMensagem(razao.isEmpty() ? Linguagens2::Traduz(edTextoIlegivel).arg(QDir::toNativeSeparators(m_carregado))
                                                           : Linguagens2::Traduz(edTextoIlegivelPorque).arg(QDir::toNativeSeparators(m_carregado), razao),
                                           MsgBoxCentrada::Aviso);
            if (QFileInfo::exists(m_carregado))
                m_ilegivel = m_carregado;
            documento->clear();
            m_carregado.clear();
        } else if (!lido.notKept.isEmpty()) {
            const QStringList nomes = Linguagens2::Traduz(edNomesPerdas).split(QLatin1Char('|'));
            QStringList perdas;
            for (office::DocxLoss p : lido.notKept)
                perdas << nomes.value(int(p));
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(edNaoMantido).arg(perdas.join(QStringLiteral(", "))), MsgBoxCentrada::Aviso);
        }
    }
    // The box deletes only the document it made itself: one this window read before goes here.
    const QPointer<QTextDocument> anterior = RTB->document();
    // The box lays the text out once, at the width it shows it: a document with no page size is
    // not laid out when the box takes it, and the scroll bar held in place keeps a text taller
    // than the box from being laid out again without the bar's width.
    const Qt::ScrollBarPolicy barra = RTB->verticalScrollBarPolicy();
    RTB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    documento->setPageSize(QSizeF(0, 0));
    RTB->setDocument(documento);
    RTB->setVerticalScrollBarPolicy(barra);
    if (anterior && anterior != documento && anterior->parent() == RTB)
        delete anterior.data();
    RTB->moveCursor(QTextCursor::Start);
    TextoMemoriaAlterado = false;
}

void frmImagensMDEditar::CarregaArtigosAssociados()
{
    if (!DbOrcamento.isOpen())
        return;
    QString texto;
    try {
        db::Recordset rs = DbOrcamento.openRecordset(
            QStringLiteral("SELECT Art, Quantidade, Unidade, Descricao FROM Artigos WHERE PlanoUniqueID = ? ORDER BY Ordem, ID"),
            {db::Value(esteuniqueid)});
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value quantidade = rs.value(1);
            texto += rs.value(0).toText() + QLatin1Char('(')
                + (quantidade.isNull() ? QString() : FuncoesPublicas::FormataQuantidade(quantidade.toDouble(), 10))
                + QLatin1Char(' ') + rs.value(2).toText() + QStringLiteral(") -") + rs.value(3).toText()
                + QStringLiteral("\r\n-------------------\r\n");
        }
    } catch (const std::exception &) {
        // A budget without the plan's link column has no linked articles.
        return;
    }
    RTB2->setPlainText(texto);
}

void frmImagensMDEditar::CarregaRecursosTarefa()
{
    MSFG->setRows(1);
    m_uids.clear();
    m_unidadesLidas.clear();
    m_editadas.clear();
    office::ProjectPlan *plano = planoActivo();
    const office::PlanTask t = plano ? plano->taskByUid(esteuniqueid) : office::PlanTask();
    if (!t)
        return;
    for (const office::PlanAssignment &a : t.assignments()) {
        const int r = MSFG->Rows();
        MSFG->setRows(r + 1);
        MSFG->setTextMatrix(r, 0, QString::number(a.uid));
        MSFG->setTextMatrix(r, 1, QString::number(a.resourceUid));
        MSFG->setTextMatrix(r, 2, a.resourceName);
        MSFG->setTextMatrix(r, edColQuantidade, FuncoesPublicas::FormataQuantidade(a.units, 6));
        m_uids.push_back(a.uid);
        m_unidadesLidas.push_back(a.units);
    }
}

void frmImagensMDEditar::MostraDuracao()
{
    const double dias = m_duracaoAlterada ? double(VScroll2->value()) : double(m_duracao) / m_minutosDia;
    Label3->setText(Linguagens2::Traduz(9563) + edDiasTexto(dias));
}

void frmImagensMDEditar::VScroll2_Change()
{
    if (m_aCarregar)
        return;
    if (VScroll2->value() < 1)
        VScroll2->setValue(1);
    m_duracaoAlterada = true;
    MostraDuracao();
}

bool frmImagensMDEditar::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == RTB && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        bool usada = false;
        GuardaEvento(objectName(), "RTB_KeyDown",
                     [&] { usada = RTB_KeyDown(ui::keyCodeOf(*tecla), ui::shiftState(tecla->modifiers())); });
        if (usada)
            return true;
    }
    return JanelaGrelha::eventFilter(objecto, evento);
}

bool frmImagensMDEditar::RTB_KeyDown(int KeyCode, int Shift)
{
    // Only the user's own Ctrl+V reads the clipboard, and nothing here writes to it.
    if (KeyCode != ui::vbKeyV || Shift != ui::vbCtrlMask)
        return false;
    const QMimeData *dados = QApplication::clipboard()->mimeData();
    if (!dados)
        return false;
    if (dados->hasText()) {
        RTB->textCursor().insertText(dados->text());
        return true;
    }
    if (!dados->hasImage())
        return false;
    const QImage imagem = qvariant_cast<QImage>(dados->imageData());
    if (imagem.isNull())
        return false;
    // A picture wider than the box comes in at 95 % of the box's width.
    double f = 1;
    if (0.95 * RTB->width() < imagem.width())
        f = double(RTB->width()) / imagem.width() * 0.95;
    const QSize tamanho(std::max(1, int(std::lround(imagem.width() * f))), std::max(1, int(std::lround(imagem.height() * f))));
    const QImage escalada = f == 1 ? imagem : imagem.scaled(tamanho, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString nome = QStringLiteral("colada:%1").arg(++m_imagensColadas);
    RTB->document()->addResource(QTextDocument::ImageResource, QUrl(nome), escalada);
    QTextImageFormat formato;
    formato.setName(nome);
    formato.setWidth(escalada.width());
    formato.setHeight(escalada.height());
    RTB->textCursor().insertImage(formato);
    return true;
}

void frmImagensMDEditar::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        Cancelar_Click();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmImagensMDEditar::TXT_KeyDown(int &KeyCode, int Shift)
{
    // Esc while a quantity is typed closes the window, writing nothing.
    if (KeyCode == ui::vbKeyEscape) {
        Cancelar_Click();
        return;
    }
    JanelaGrelha::TXT_KeyDown(KeyCode, Shift);
}

bool frmImagensMDEditar::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna != edColQuantidade || linha < 1 || linha > int(m_uids.size()))
        return false;
    const std::optional<double> v = FuncoesPublicas::AvaliaNumeroEscrito(texto);
    if (!v)
        return false;
    if (*v < 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(edQuantidadeNegativa), MsgBoxCentrada::Aviso);
        return false;
    }
    m_editadas[linha] = *v;
    MSFG->setTextMatrix(linha, coluna, FuncoesPublicas::FormataQuantidade(*v, 6));
    return true;
}

bool frmImagensMDEditar::GravaTexto()
{
    // The changed text, as the memorandum window looks for it; a task that had no text gets this
    // one as its task text.
    const QString destino = destinoTexto();
    // A text the box never showed is replaced only when its user says so, knowing what goes: a
    // task text that could not be read is not written over, the changed text is made beside it.
    if (!m_ilegivel.isEmpty()) {
        const QString tamanho = FuncoesPublicas::FormataNumero(double(QFileInfo(m_ilegivel).size()), 0);
        const QString pergunta = m_ilegivel == destino
            ? Linguagens2::Traduz(edSubstituiIlegivel).arg(QDir::toNativeSeparators(m_ilegivel), tamanho)
            : Linguagens2::Traduz(edAlteradoAoLadoIlegivel).arg(QDir::toNativeSeparators(m_ilegivel), QDir::toNativeSeparators(destino));
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::SimNao | MsgBoxCentrada::Aviso | MsgBoxCentrada::SegundoBotao)
            != MsgBoxCentrada::Sim)
            return false;
    }
    // Another user's save, removal or rename since this window read them, of the file the save
    // writes or of the text whose package it writes on, is not passed over.
    if (!destino.isEmpty() && !(office::fileVersion(destino) == m_destinoLido)) {
        RecusaTextoMudado(destino);
        return false;
    }
    if (!m_carregado.isEmpty() && m_carregado != destino && !(office::fileVersion(m_carregado) == m_pacoteLido)) {
        RecusaTextoMudado(m_carregado);
        return false;
    }
    QString erro;
    QList<office::DocxLoss> foram;
    QList<office::DocxReading> leituras;
    fs::WriteResult escrito;
    if (destino.isEmpty()
        || !office::DocxTextBridge::save(*RTB->document(), m_carregado, destino, &erro, &foram, &leituras, &escrito)) {
        // A file or folder that refused the write says why (read-only, the disk full); a package
        // that could not be made keeps the sentence alone.
        const QString texto = Linguagens2::Traduz(edFalhaGravarTexto).arg(QDir::toNativeSeparators(destino));
        MsgBoxCentrada::MostraMensagem(escrito ? texto : FalhaEscrita::ComRazao(texto, escrito), MsgBoxCentrada::Aviso);
        return false;
    }
    // Markup around text the user deleted whole went with it; a reading went with the base the
    // user changed, and is named with it.
    foram.removeAll(office::DocxLoss::Readings);
    if (!foram.isEmpty()) {
        const QStringList nomes = Linguagens2::Traduz(edNomesPerdas).split(QLatin1Char('|'));
        QStringList perdas;
        for (office::DocxLoss p : std::as_const(foram))
            perdas << nomes.value(int(p));
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(edGravadoSem).arg(perdas.join(QStringLiteral(", "))), MsgBoxCentrada::Aviso);
    }
    if (!leituras.isEmpty()) {
        QStringList nomes;
        for (const office::DocxReading &l : std::as_const(leituras))
            nomes << QStringLiteral("\"%1\" (%2)").arg(l.base, l.reading);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(edLeiturasIdas).arg(nomes.join(QStringLiteral(", "))), MsgBoxCentrada::Aviso);
    }
    m_destinoLido = office::fileVersion(destino);
    m_ilegivel.clear();
    return true;
}

void frmImagensMDEditar::RecusaTextoMudado(const QString &caminho)
{
    const bool existe = QFileInfo::exists(caminho);
    db::SaveResult recusa;
    recusa.outcome = db::SaveResult::Outcome::Refused;
    if (!existe)
        recusa.reason = MensagemGravacao::TextoFicheiroEliminado(caminho);
    else {
        QTextDocument guardado;
        QString texto = office::DocxTextBridge::load(caminho, guardado).ok ? guardado.toPlainText().simplified() : QString();
        if (texto.size() > edTextoMostrado)
            texto = texto.left(edTextoMostrado) + QChar(0x2026);
        recusa.reason = MensagemGravacao::TextoFicheiroAlterado(caminho, texto);
    }
    MensagemGravacao::Avisa(recusa, {});
    // The text as it is stored now is what the window shows and what the next save goes against:
    // the other user's, or the task text when the changed text is gone, or none when that is.
    const QString nome = existe ? QFileInfo(caminho).fileName() : QString();
    if (caminho == esteficheiroalterado)
        estaimagemalterado = nome;
    else
        estaimagem = nome;
    CarregaTexto();
}

bool frmImagensMDEditar::GravaPlano()
{
    if (m_editadas.empty() && !(m_duracaoAlterada && !m_sumario))
        return true;
    bool mudaram = false;
    db::SaveResult recusa;
    const auto altera = [&](office::ProjectPlan &p) {
        office::PlanTask t = p.taskByUid(esteuniqueid);
        if (!t) {
            // Another user took the task out of the plan since this editor read it.
            recusa.outcome = db::SaveResult::Outcome::Gone;
            return false;
        }
        std::vector<qint64> agora;
        std::vector<office::PlanAssignment> atribuicoes;
        for (const office::PlanAssignment &a : t.assignments()) {
            agora.push_back(a.uid);
            atribuicoes.push_back(a);
        }
        if (agora != m_uids) {
            mudaram = true;
            return false;
        }
        // A quantity or a duration another window changed since this one read them is not written
        // over: nothing is written then.
        for (const auto &[linha, unidades] : m_editadas) {
            const office::PlanAssignment &a = atribuicoes[std::size_t(linha - 1)];
            if (a.units != m_unidadesLidas[std::size_t(linha - 1)] && a.units != unidades) {
                recusa.outcome = db::SaveResult::Outcome::Conflict;
                recusa.field = a.resourceName;
                recusa.stored = a.units;
                return false;
            }
        }
        // The day's length is read now: the plan may have been read again meanwhile.
        const qint64 duracao = qint64(p.minutesPerDay()) * VScroll2->value();
        const bool escreveDuracao = m_duracaoAlterada && !m_sumario;
        if (escreveDuracao && t.durationMinutes() != m_duracao && t.durationMinutes() != duracao) {
            recusa.outcome = db::SaveResult::Outcome::Conflict;
            recusa.field = QStringLiteral("Duração");
            recusa.stored = edDiasTexto(double(t.durationMinutes()) / std::max(p.minutesPerDay(), 1));
            return false;
        }
        for (const auto &[linha, unidades] : m_editadas)
            p.setAssignmentUnits(m_uids[std::size_t(linha - 1)], unidades);
        if (escreveDuracao)
            t.setDurationMinutes(duracao);
        p.updateWorkAndFinish(t);
        return true;
    };
    bool gravado = false;
    if (PlanoDaSessao)
        gravado = office::PlanSession::instance().apply(altera);
    else if (office::ProjectPlan *p = planoActivo()) {
        // The plan is read again first, as the session does with its own: the file is saved
        // whole, and what another user stored in it since this editor read it stays or refuses.
        gravado = p->open(p->path()) == office::PlanOpen::Opened && altera(*p) && p->save();
        if (!gravado && !mudaram)
            p->open(p->path());
    }
    if (gravado)
        return true;
    // A quantity by its resource and heading, the duration by the caption it is shown with.
    std::vector<MensagemGravacao::Campo> campos{{QStringLiteral("Duração"), Linguagens2::Traduz(9563).remove(QLatin1Char(':')).trimmed(), {}}};
    // A quantity as its cell shows it.
    const auto quantidade = [](const db::Value &v) { return FuncoesPublicas::FormataQuantidade(v.toDouble(), 6); };
    for (int r = 1; r < MSFG->Rows(); ++r)
        campos.push_back({MSFG->TextMatrix(r, 2), MSFG->TextMatrix(r, 2) + QStringLiteral(", ") + MSFG->TextMatrix(0, edColQuantidade), quantidade});
    if (!MensagemGravacao::Avisa(recusa, campos)) {
        // The task's quantities and duration as the plan holds them now.
        if (office::ProjectPlan *p = planoActivo())
            if (const office::PlanTask t = p->taskByUid(esteuniqueid))
                m_duracao = t.durationMinutes();
        CarregaRecursosTarefa();
        m_duracaoAlterada = false;
        MostraDuracao();
        return false;
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(mudaram ? edAtribuicoesMudaram : edFalhaGravarPlano), MsgBoxCentrada::Aviso);
    return false;
}

void frmImagensMDEditar::Ok_Click()
{
    MSFG->setMousePointer(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Ponteiro
    {
        ~Ponteiro() { QApplication::restoreOverrideCursor(); }
    } ponteiro;
    // The model plan and its texts are the firm's: the right is read again at the write, as it may
    // have been taken away while the window was open.
    if (!PlanoDaSessao && !Direitos::TemAutorizacao(QStringLiteral("Orcamentos-responsaveis"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(edSemDireitoModelo), MsgBoxCentrada::Aviso);
        return;
    }
    // A quantity still in the edit box counts as typed: its commit would come after the window
    // has gone.
    if (TXT->isVisible()) {
        const QString texto = TXT->text();
        const bool cancelada = EdicaoCancelada;
        EdicaoCancelada = true;
        TXT->hide();
        if (!cancelada && !GravaCelula(LinhaEdicao, ColunaEdicao, texto))
            return;
    }
    if (TextoMemoriaAlterado) {
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9564), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
            TextoMemoriaAlterado = false;
        else if (!GravaTexto())
            return;
        else
            TextoMemoriaAlterado = false;
    }
    if (!GravaPlano())
        return;
    m_editadas.clear();
    m_duracaoAlterada = false;
    Fecha();
}

void frmImagensMDEditar::Cancelar_Click()
{
    m_editadas.clear();
    m_duracaoAlterada = false;
    Fecha();
}

void frmImagensMDEditar::Fecha()
{
    close();
}

void frmImagensMDEditar::closeEvent(QCloseEvent *evento)
{
    settings::SaveSetting(edApp, edSeccao, QStringLiteral("ImagensMDEditarH"), QString::number(tw::height(*this)));
    settings::SaveSetting(edApp, edSeccao, QStringLiteral("ImagensMDEditarW"), QString::number(tw::width(*this)));
    JanelaGrelha::closeEvent(evento);
}

void frmImagensMDEditar::Form_Resize()
{
    MSFG->setRedraw(false);
    const int util = tw::fromPixelsX(MSFG->width()) - 320;
    MSFG->setColWidth(0, 0);
    MSFG->setColWidth(1, 0);
    MSFG->setColWidth(2, int(0.8 * util));
    MSFG->setColWidth(edColQuantidade, int(0.19 * util));
    Label->setFixedWidth(tw::toPixelsX(std::max(0, MSFG->ColWidth(2))));
    MSFG->setRedraw(true);
    JanelaGrelha::Form_Resize();
}
