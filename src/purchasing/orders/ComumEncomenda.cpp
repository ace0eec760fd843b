/*
 * Gathers what the order windows share: the refusal on a locked budget, the modal opening of a
 * window by name, the nine text boxes and their line breaks, the user's stored identity and the
 * choice of an order's kind. The boxes are tied together by object name: CriaCaixas names them and
 * CaixasDosItens finds them again by those names.
 */
#include "purchasing/orders/ComumEncomenda.h"

#include "common/ChildWindow.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "purchasing/orders/NotaEncomenda.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace ComumEncomenda {

bool RecusaOrcamentoBloqueado()
{
    if (!OrcamentoBloqueado && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextoBloqueado), MsgBoxCentrada::Aviso);
    return true;
}

bool JanelaModal(const QString &nome, const std::function<void(ChildWindow &)> &prepara)
{
    // Guarded because the window may be destroyed while it runs; it is closed and deleted below
    // only if it still exists.
    QPointer<ChildWindow> janela = WindowRegistry::isRegistered(nome) ? WindowRegistry::create(nome) : nullptr;
    if (!janela)
        return false;
    if (prepara)
        prepara(*janela);
    ui::dialogHost().runModal(*janela);
    if (janela) {
        janela->close();
        janela->deleteLater();
    }
    // True says that the window was run, not what the user decided in it.
    return true;
}

QLineEdit *CaixaLinha(QWidget *pai, const char *nome)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    return caixa;
}

// Items 3, 5, 6 and 7 are multi-line boxes, the others single-line. Changing an object name here
// would break the lookup in CaixasDosItens.
void CriaCaixas(QWidget *pai, QLineEdit *&t1, QLineEdit *&t2, QPlainTextEdit *&t3, QLineEdit *&t4, QPlainTextEdit *&t5,
                QPlainTextEdit *&t6, QPlainTextEdit *&t7, QLineEdit *&t8, QLineEdit *&t9)
{
    const auto bloco = [pai](const char *nome) {
        auto *caixa = new QPlainTextEdit(pai);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return caixa;
    };
    t1 = CaixaLinha(pai, "Text1");
    t2 = CaixaLinha(pai, "Text2");
    t3 = bloco("Text3");
    t4 = CaixaLinha(pai, "Text4");
    t5 = bloco("Text5");
    t6 = bloco("Text6");
    t7 = bloco("Text7");
    t8 = CaixaLinha(pai, "Text8");
    t9 = CaixaLinha(pai, "Text9");
}

std::vector<std::pair<QString, const QWidget *>> CaixasDosItens(const QWidget &pai)
{
    std::vector<std::pair<QString, const QWidget *>> caixas;
    // Item 3 gives the pair "ne3" and the box "Text3". A box not found enters as null, which
    // TextoCaixa does not accept.
    for (int item = 1; item <= 9; ++item)
        caixas.emplace_back(QStringLiteral("ne%1").arg(item), pai.findChild<const QWidget *>(QStringLiteral("Text%1").arg(item)));
    return caixas;
}

QString TextoCaixa(const QWidget *caixa)
{
    if (const auto *linha = qobject_cast<const QLineEdit *>(caixa))
        return linha->text();
    // A box that is not a QLineEdit is taken for a QPlainTextEdit without a check. Its "\n" breaks
    // leave as "\r\n", and DefineCaixa does the reverse.
    return static_cast<const QPlainTextEdit *>(caixa)->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void DefineCaixa(QWidget *caixa, const QString &texto)
{
    if (auto *l = qobject_cast<QLineEdit *>(caixa))
        l->setText(texto);
    else
        static_cast<QPlainTextEdit *>(caixa)->setPlainText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Returns the user's name and e-mail, asking only for what is not stored. An unreadable entry ends
// it with both values empty, even if the first had been read.
std::pair<QString, QString> PedeUtilizador()
{
    const QString aplicacao = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    const std::pair<const char *, int> pedidos[] = {{"Utilizador", 16942}, {"UtilizadorEmail", 16943}};
    QString valores[2];
    int i = 0;
    for (const auto &[chave, pergunta] : pedidos) {
        const QString nome = QString::fromLatin1(chave);
        QString &valor = valores[i++];
        try {
            valor = FuncoesPublicas::LerAutorizacaoGuardada(aplicacao, seccao, nome, QString());
        } catch (const FuncoesPublicas::AutorizacaoIlegivel &e) {
            // What the firm keeps could not be read: asking the user again would store a second
            // copy over it, so the reason is said and nothing asked.
            MsgBoxCentrada::MostraMensagem(e.texto(), MsgBoxCentrada::Aviso);
            return {};
        }
        if (!valor.isEmpty())
            continue;
        const std::optional<QString> resposta = MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(pergunta));
        // A cancelled or empty answer is not stored and leaves that value empty; the loop still
        // goes on to the next one.
        if (resposta && !resposta->isEmpty()) {
            FuncoesPublicas::GravarAutorizacao(aplicacao, seccao, nome, *resposta);
            valor = *resposta;
        }
    }
    return {valores[0], valores[1]};
}

bool TipoEscolhido(qint64 mapa)
{
    if (NotaEncomenda::TipoDefinido(DbOrcamento, mapa))
        return true;
    JanelaModal(QStringLiteral("frmNotaEncomenda3"), [mapa](ChildWindow &j) { j.setProperty("MapaCompID", qlonglong(mapa)); });
    // Read again from the budget, because JanelaModal does not tell whether a kind was chosen.
    return NotaEncomenda::TipoDefinido(DbOrcamento, mapa);
}

} // namespace ComumEncomenda
