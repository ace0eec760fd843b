#include "budget/bc3/ExportacaoBc3.h"

#include "budget/bc3/LeitorBc3.h"
#include "budget/engine/ResumoCapitulos.h"
#include "budget/engine/EscritaOrcamento.h"
#include "budget/engine/MedicoesArtigo.h"
#include "budget/engine/MotorPrecos.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "platform/codepage/Windows1252.h"
#include "platform/db/Recordset.h"
#include "platform/fs/WholeFile.h"
#include "storage/PropriedadesOrcamento.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <map>
#include <set>
#include <unordered_map>

namespace ExportacaoBc3 {

namespace {

const QString kPrograma = QStringLiteral("Brevantix");

// The decimals every figure but a work item's price and a chapter line's amount is written with,
// and which ~K declares for them: enough to keep every price, yield and quantity the budget holds,
// so that a reader recomputing the file under those decimals comes to the budget's own figures.
constexpr int kDecimaisEscritos = Bc3::DecimaisMaximos;

// A number as the format writes it: a decimal point, no grouping, no exponent, the zeros at the
// end of the fraction dropped.
QString numero(double v)
{
    QString t = QString::number(v, 'f', kDecimaisEscritos);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

// A figure as the file writes it, in billionths (kDecimaisEscritos): what a reader of the file takes
// it for, exactly, so that a price the file states is what its written lines give to a reader that
// works them out in decimals, not what the same sum gives in binary fractions.
using Bilionesimos = __int128;
constexpr qint64 kBilionesimo = 1000000000;
static_assert(kDecimaisEscritos == 9, "a figure is kept in billionths");

Bilionesimos lido(const QString &escrito)
{
    const bool negativo = escrito.startsWith(QLatin1Char('-'));
    const QStringView t = QStringView(escrito).mid(negativo ? 1 : 0);
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    Bilionesimos v = 0;
    for (const QChar c : t.left(ponto < 0 ? t.size() : ponto))
        v = v * 10 + (c.unicode() - '0');
    QString fraccao = ponto < 0 ? QString() : t.mid(ponto + 1).toString();
    fraccao = fraccao.leftJustified(kDecimaisEscritos, QLatin1Char('0'));
    for (const QChar c : std::as_const(fraccao))
        v = v * 10 + (c.unicode() - '0');
    return negativo ? -v : v;
}

// The figure rounded to decimais, halves away from zero, as the format's readers round.
Bilionesimos arredondado(Bilionesimos v, int decimais)
{
    Bilionesimos passo = 1;
    for (int i = decimais; i < kDecimaisEscritos; ++i)
        passo *= 10;
    const Bilionesimos metade = passo / 2;
    const Bilionesimos inteiros = ((v < 0 ? -v : v) + metade) / passo * passo;
    return passo == 1 ? v : (v < 0 ? -inteiros : inteiros);
}

// A line's amount: a price times a yield, to the billionth.
Bilionesimos produto(Bilionesimos a, Bilionesimos b)
{
    const Bilionesimos maximo = Bilionesimos(~static_cast<unsigned __int128>(0) >> 1);
    const Bilionesimos aa = a < 0 ? -a : a, bb = b < 0 ? -b : b;
    // Past what the format's figures reach (a price and a yield each far beyond any amount), in
    // binary fractions.
    if (aa != 0 && bb > maximo / aa)
        return Bilionesimos(static_cast<long double>(a) * static_cast<long double>(b) / kBilionesimo);
    const Bilionesimos p = aa * bb;
    const Bilionesimos r = (p + kBilionesimo / 2) / kBilionesimo;
    return (a < 0) != (b < 0) ? -r : r;
}

// The figure written exactly, in the format's way (numero's).
QString escrito(Bilionesimos v)
{
    const bool negativo = v < 0;
    Bilionesimos a = negativo ? -v : v;
    QString fraccao;
    for (int i = 0; i < kDecimaisEscritos; ++i) {
        fraccao.prepend(QChar(char16_t('0' + int(a % 10))));
        a /= 10;
    }
    QString inteiro;
    do {
        inteiro.prepend(QChar(char16_t('0' + int(a % 10))));
        a /= 10;
    } while (a > 0);
    while (fraccao.endsWith(QLatin1Char('0')))
        fraccao.chop(1);
    QString t = inteiro + (fraccao.isEmpty() ? QString() : QLatin1Char('.') + fraccao);
    return negativo && t != QLatin1String("0") ? QLatin1Char('-') + t : t;
}

// A field holds no separator of the format: '|' and '~' would end it, '\' split it.
QString campo(const QString &texto, bool texto_longo = false)
{
    QString t = texto;
    t.replace(QLatin1Char('|'), QLatin1Char('/'));
    t.replace(QLatin1Char('~'), QLatin1Char('-'));
    if (!texto_longo) {
        t.replace(QLatin1Char('\\'), QLatin1Char('/'));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else {
        t.remove(QLatin1Char('\r'));
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    return t.trimmed();
}

QString dataFicheiro(const QString &guardada)
{
    const QDate d = QDate::fromString(guardada.trimmed(), QStringLiteral("dd-MM-yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

int tipoBc3(int tipoRecurso)
{
    switch (tipoRecurso) {
    case 1: // labour
    case 2: // piece-workers
        return 1;
    case 4: // equipment
        return 2;
    case 3: // subcontracts
        return 0;
    default: // materials
        return 3;
    }
}

class Escrita
{
public:
    Escrita(db::Database &o, Codificacao codificacao, Exportacao &e)
        : m_o(o), m_codificacao(codificacao), m_e(e), m_motor(o, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa)
    {
    }

    void escreve()
    {
        const ResumoCapitulos resumo = ResumoCapitulos::Le(m_o, ResumoCapitulos::Preco::Venda);
        const int decimais = std::clamp(DecimaisMoeda, 0, 6);
        const QString moeda = DivisorMoeda == 1 ? QStringLiteral("PTE") : QStringLiteral("EUR");
        registo(QStringLiteral("V|%1|FIEBDC-3/2020\\%2|%3||%4||2||")
                    .arg(kPrograma, Relogio::Hoje().toString(QStringLiteral("ddMMyyyy")), kPrograma,
                         m_codificacao == Codificacao::Ansi ? QStringLiteral("ANSI") : QStringLiteral("UTF-8")));
        // The decimals as written: a work item's price and a chapter line's amount (DUO, DI) to
        // the currency's, every other figure (yields, measurements, components' prices and each
        // breakdown line's amount) to kDecimaisEscritos; the 2002 field says the same.
        const QString e = QString::number(kDecimaisEscritos), c = QString::number(decimais);
        registo(QStringLiteral("K|\\%1\\%1\\%1\\%2\\%1\\%2\\%1\\%3\\|0\\0\\0\\\\0|"
                               "%1\\%1\\%1\\%1\\%1\\%1\\%2\\%2\\%1\\%1\\%1\\%1\\%1\\%1\\%3\\|")
                    .arg(e, c, moeda));

        for (db::Recordset rs = m_o.openRecordset(QStringLiteral("SELECT ID, Quantidade FROM Artigos")); !rs.eof(); rs.moveNext())
            m_quantidades[rs.value(0).toLong()] = rs.value(1).isNull() ? 0.0 : rs.value(1).toDouble();
        // The codes of chapters and articles first, so that the made-up codes avoid them.
        const std::vector<ResumoCapitulos::Linha> &linhas = resumo.Linhas();
        std::vector<QString> codigos(linhas.size());
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (exporta(linhas[i]))
                codigos[i] = codigoUnico(linhas[i].art, QStringLiteral("L%1").arg(linhas[i].id), true);
        const QString raiz = codigoUnico(QStringLiteral("OBRA"), QStringLiteral("OBRA"));

        // Who holds whom: a heading opens a chapter up to the next heading of its level or
        // higher, as the summary reads it.
        std::vector<std::vector<std::size_t>> filhos(linhas.size());
        std::vector<std::size_t> daRaiz;
        std::vector<std::size_t> abertos;
        std::vector<std::size_t> pai(linhas.size(), SIZE_MAX);
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (!exporta(linhas[i]))
                continue;
            if (linhas[i].bold)
                while (!abertos.empty() && linhas[abertos.back()].capitulo >= linhas[i].capitulo)
                    abertos.pop_back();
            (abertos.empty() ? daRaiz : filhos[abertos.back()]).push_back(i);
            pai[i] = abertos.empty() ? SIZE_MAX : abertos.back();
            if (linhas[i].bold)
                abertos.push_back(i);
        }
        // The articles first, each stating what its written lines give; then each chapter and the
        // works what their lines give at those prices, the quantities as written, each line's
        // amount to the currency's decimals.
        std::vector<QString> blocos(linhas.size());
        std::vector<Bilionesimos> preco(linhas.size(), 0);
        for (std::size_t i = 0; i < linhas.size(); ++i)
            if (!codigos[i].isEmpty() && !linhas[i].bold) {
                QString fora;
                std::swap(m_texto, fora);
                preco[i] = artigo(codigos[i], linhas[i], pai[i] == SIZE_MAX ? raiz + QStringLiteral("##") : codigos[pai[i]] + QStringLiteral("#"));
                std::swap(m_texto, fora);
                blocos[i] = std::move(fora);
            }
        const auto totalDe = [&](const std::vector<std::size_t> &de) {
            Bilionesimos t = 0;
            for (const std::size_t f : de)
                t += linhas[f].bold ? preco[f] : arredondado(produto(lido(quantidadeEscrita(linhas[f].id)), preco[f]), decimais);
            return t;
        };
        // A chapter's lines stand after it: from the last line up, every sub-chapter is done first.
        for (std::size_t i = linhas.size(); i-- > 0;)
            if (!codigos[i].isEmpty() && linhas[i].bold)
                preco[i] = totalDe(filhos[i]);

        auto decomposicao = [&](const std::vector<std::size_t> &de) {
            QString d;
            for (const std::size_t f : de) {
                const bool capitulo = linhas[f].bold;
                d += codigos[f] + (capitulo ? QStringLiteral("#") : QString()) + QStringLiteral("\\1\\")
                     + (capitulo ? QStringLiteral("1") : quantidadeEscrita(linhas[f].id)) + QStringLiteral("\\");
            }
            return d;
        };
        const QString obra = PropriedadesOrcamento::Ler(m_o, PropriedadesOrcamento::LinhaObra).toText().trimmed();
        registo(QStringLiteral("C|%1##||%2|%3||0|").arg(raiz, campo(obra), escrito(totalDe(daRaiz))));
        registo(QStringLiteral("D|%1##|%2|").arg(raiz, decomposicao(daRaiz)));
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (codigos[i].isEmpty())
                continue;
            const ResumoCapitulos::Linha &l = linhas[i];
            if (l.bold) {
                registo(QStringLiteral("C|%1#||%2|%3||0|").arg(codigos[i], resumoDe(l.descricao), escrito(preco[i])));
                texto(codigos[i], l.descricao);
                if (!filhos[i].empty())
                    registo(QStringLiteral("D|%1#|%2|").arg(codigos[i], decomposicao(filhos[i])));
            } else {
                m_texto += blocos[i];
            }
        }
        componentes();
        // A margin is a percentage concept as other programs write one: its price the rate's
        // figure, one concept to a rate, the yield in each breakdown the fraction it adds.
        for (const auto &[taxa, codigo] : m_codigosMargem)
            registo(QStringLiteral("C|%1|%|%2|%3||%|").arg(codigo, campo(Linguagens2::Traduz(13431)), taxa));
        for (const auto &[categoria, codigo] : m_categorias)
            registo(QStringLiteral("C|%1|%2|%3|1||0|").arg(codigo, moeda, campo(nomeCategoria(categoria))));
        if (!m_codigoAcerto.isEmpty())
            registo(QStringLiteral("C|%1|%2|%3|1||0|").arg(m_codigoAcerto, moeda, campo(Linguagens2::Traduz(18610))));
        semLugar();
    }

private:
    db::Database &m_o;
    Codificacao m_codificacao;
    Exportacao &m_e;
    MotorPrecos m_motor;
    QString m_texto;
    QSet<QString> m_usados;
    std::map<qint64, QString> m_recursos, m_actividades, m_categorias; // ID -> code
    std::map<QString, QString> m_codigosMargem; // the rate as written -> its percentage concept
    QStringList m_renomeados;                   // "budget's code -> file's code"
    int m_margens = 0, m_folhasDiferentes = 0, m_separadores = 0;
    bool m_textoLongo = false;
    std::unordered_map<qint64, double> m_quantidades;
    std::map<qint64, Bilionesimos> m_precoActividade, m_precoRecurso; // ID -> the price the file states
    std::map<qint64, long double> m_custoActividade;                   // ID -> its lines' sum, none rounded
    std::set<qint64> m_emCurso, m_emCursoCusto; // the activities whose price, or cost, is being worked out
    std::unordered_map<qint64, QString> m_quantidadeEscrita;           // article -> its quantity as the file gives it
    QString m_codigoAcerto;                                           // the rounding adjustment's concept, once used
    int m_acertos = 0;

    static bool exporta(const ResumoCapitulos::Linha &l)
    {
        return l.bold || !l.art.trimmed().isEmpty() || !l.descricao.trimmed().isEmpty() || l.total != 0;
    }

    void registo(const QString &r) { m_texto += QLatin1Char('~') + r + QStringLiteral("\r\n"); }

    // A code no other concept of the file has. diz: the budget's own code, whose change is said.
    QString codigoUnico(const QString &desejado, const QString &alternativa, bool diz = false)
    {
        QString c = campo(desejado);
        while (c.endsWith(QLatin1Char('#')))
            c.chop(1);
        // A '%' anywhere in a code makes it a percentage to every reader.
        if (c.isEmpty() || c.contains(QLatin1Char('%')))
            c = alternativa;
        QString unico = c;
        for (int n = 2; m_usados.contains(unico.toUpper()); ++n)
            unico = c + QStringLiteral("_%1").arg(n);
        m_usados.insert(unico.toUpper());
        const QString escrito = desejado.trimmed();
        if (diz && !escrito.isEmpty() && unico != escrito)
            m_renomeados << QStringLiteral("%1 \u2192 %2").arg(escrito, unico);
        return unico;
    }

    QString resumoDe(const QString &descricao) const { return campo(descricao.section(QLatin1Char('\n'), 0, 0)).left(250); }

    void texto(const QString &codigo, const QString &descricao)
    {
        const QString t = descricao.trimmed();
        if (!t.isEmpty())
            registo(QStringLiteral("T|%1|%2|").arg(codigo, campo(t, true)));
    }

    double quantidade(qint64 artigo) const
    {
        const auto it = m_quantidades.find(artigo);
        return it == m_quantidades.end() ? 0.0 : it->second;
    }
    QString quantidadeEscrita(qint64 artigo) const
    {
        const auto it = m_quantidadeEscrita.find(artigo);
        return it == m_quantidadeEscrita.end() ? numero(quantidade(artigo)) : it->second;
    }

    // The quantity as the file writes it: to its decimals, the last one moved by as few billionths
    // as it takes for the line's amount at the article's price to come, to a reader working in
    // decimals and to this program reading the file again, to the amount the budget's list shows.
    QString escreveQuantidade(double q, Bilionesimos preco, qint64 centimos, int decimais) const
    {
        const Bilionesimos escrita = lido(numero(q));
        const Bilionesimos alvo = arredondado(lido(numero(MotorPrecos::DeCentimos(centimos))), decimais);
        const double precoLido = double(static_cast<long double>(preco) / kBilionesimo);
        const auto chega = [&](Bilionesimos e) {
            return arredondado(produto(e, preco), decimais) == alvo
                   && MotorPrecos::EmCentimos(double(static_cast<long double>(e) / kBilionesimo) * precoLido) == centimos;
        };
        constexpr int kPassosMaximos = 1000;
        for (int k = 0; k <= kPassosMaximos; ++k)
            for (const Bilionesimos e : {escrita + k, escrita - k})
                if (chega(e))
                    return escrito(e);
        return numero(q);
    }

    // Writes the article's records and answers the price it states: what its lines give, which is
    // the price the budget's list shows.
    Bilionesimos artigo(const QString &codigo, const ResumoCapitulos::Linha &l, const QString &capitulo)
    {
        db::Recordset rs = m_o.openRecordset(QStringLiteral("SELECT Unidade, Quantidade, PrecoDirecto, TipoPrecoDirecto FROM Artigos WHERE ID = ?"),
                                             {l.id});
        const QString unidade = rs.value(0).toText().trimmed();
        const double q = quantidade(l.id);
        const db::Value directo = rs.value(2);
        const qint64 categoria = rs.value(3).isNull() ? 0 : rs.value(3).toLong();
        const double custo = m_motor.CustoArtigo(l.id, directo);
        QString d;
        Bilionesimos soma = 0;   // the lines' amounts as a reader works them out
        long double inteira = 0; // the same, none rounded, as this program reads the file again
        const auto linha = [&](const QString &componente, Bilionesimos precoComponente, long double custoComponente, const QString &rendimento) {
            d += componente + QStringLiteral("\\1\\") + rendimento + QStringLiteral("\\");
            soma += produto(precoComponente, lido(rendimento));
            inteira += custoComponente * (static_cast<long double>(lido(rendimento)) / kBilionesimo);
        };
        const auto linhas = m_motor.LinhasArtigo(l.id);
        for (const MotorPrecos::LinhaActividade &c : linhas)
            linha(codigoComponente(c.componente, c.actividade), precoComponente(c.componente, c.actividade),
                  custoComponente(c.componente, c.actividade), numero(c.quantidade));
        const double pd = directo.isNull() ? 0.0 : directo.toDouble();
        const bool soDirecto = linhas.empty() && l.margem == 1;
        if (pd != 0 && !soDirecto)
            linha(codigoCategoria(categoria), kBilionesimo, 1, numero(pd / DivisorMoeda));
        if (l.margem != 1 && custo != 0) {
            const QString taxa = numero((l.margem - 1) * 100);
            QString &codigoMargem = m_codigosMargem[taxa];
            if (codigoMargem.isEmpty())
                codigoMargem = codigoUnico(QStringLiteral("%MARGEM"), QStringLiteral("%MARGEM"));
            ++m_margens;
            // A percentage line: its yield of every line before it, as either reading works it out.
            const Bilionesimos base = soma;
            linha(codigoMargem, base, 0, numero(l.margem - 1));
            inteira += static_cast<long double>(produto(base, lido(numero(l.margem - 1)))) / kBilionesimo;
        }
        const int decimais = std::clamp(DecimaisMoeda, 0, 6);
        const double mostrado = MotorPrecos::PrecoVenda(custo, l.margem);
        const Bilionesimos preco = arredondado(lido(numero(mostrado)), decimais);
        // The written figures are the budget's to nine decimals: their lines may come, to a reader
        // or to this program reading them again, to a cent beside the one the list shows, where
        // its price stands at a half. A line of a concept of one currency unit then takes the
        // billionths between, so that every reader comes to the list's price.
        if (!d.isEmpty()
            && (arredondado(soma, decimais) != preco
                || FuncoesPublicas::ArredondaCasas(double(inteira), decimais) != mostrado)) {
            if (m_codigoAcerto.isEmpty())
                m_codigoAcerto = codigoUnico(QStringLiteral("ACERTO"), QStringLiteral("ACERTO"));
            ++m_acertos;
            const Bilionesimos acerto = preco - soma;
            linha(m_codigoAcerto, kBilionesimo, 1, escrito(acerto));
        }
        registo(QStringLiteral("C|%1|%2|%3|%4||0|").arg(codigo, campo(unidade), resumoDe(l.descricao), escrito(preco)));
        texto(codigo, l.descricao);
        if (!d.isEmpty())
            registo(QStringLiteral("D|%1|%2|").arg(codigo, d));
        m_quantidadeEscrita[l.id] = escreveQuantidade(q, preco, l.centimos, decimais);
        medicoes(codigo, capitulo, l.id, m_quantidadeEscrita[l.id]);
        return preco;
    }

    // A component's cost as this program works it out from the file again: a resource's price as
    // written, an activity's its lines' sum with none rounded.
    long double custoComponente(qint64 id, bool actividade)
    {
        if (!actividade)
            return static_cast<long double>(precoComponente(id, false)) / kBilionesimo;
        if (const auto it = m_custoActividade.find(id); it != m_custoActividade.end())
            return it->second;
        if (!m_emCursoCusto.insert(id).second)
            return static_cast<long double>(precoComponente(id, true)) / kBilionesimo;
        long double c = 0;
        const auto linhas = m_motor.LinhasActividade(id);
        for (const MotorPrecos::LinhaActividade &l : linhas)
            c += custoComponente(l.componente, l.actividade) * (static_cast<long double>(lido(numero(l.quantidade))) / kBilionesimo);
        if (linhas.empty())
            c = static_cast<long double>(precoComponente(id, true)) / kBilionesimo;
        m_emCursoCusto.erase(id);
        return m_custoActividade[id] = c;
    }

    // A component's price as the file states it: a resource's its own, an activity's what its
    // written lines give (a loop, which the engine refuses, at the engine's cost).
    Bilionesimos precoComponente(qint64 id, bool actividade)
    {
        std::map<qint64, Bilionesimos> &precos = actividade ? m_precoActividade : m_precoRecurso;
        if (const auto it = precos.find(id); it != precos.end())
            return it->second;
        Bilionesimos p = 0;
        if (!actividade) {
            const db::Value v = m_o.scalar(QStringLiteral("SELECT PrecoUnitario FROM Recursos WHERE ID = ?"), {id});
            p = lido(numero((v.isNull() ? 0.0 : v.toDouble()) / DivisorMoeda));
        } else if (!m_emCurso.insert(id).second) {
            return lido(numero(m_motor.CustoActividade(id) / DivisorMoeda));
        } else {
            const auto linhas = m_motor.LinhasActividade(id);
            for (const MotorPrecos::LinhaActividade &c : linhas)
                p += produto(precoComponente(c.componente, c.actividade), lido(numero(c.quantidade)));
            if (linhas.empty())
                p = lido(numero(m_motor.CustoActividade(id) / DivisorMoeda));
            m_emCurso.erase(id);
        }
        precos[id] = p;
        return p;
    }

    void medicoes(const QString &codigo, const QString &capitulo, qint64 artigo, const QString &quantidade)
    {
        const std::vector<MedicoesArtigo::Linha> linhas = MedicoesArtigo::Le(m_o, artigo);
        QString m;
        auto factor = [](double v) { return v == 0 ? QString() : numero(v); };
        for (const MedicoesArtigo::Linha &l : linhas) {
            if (MedicoesArtigo::EmBranco(l))
                continue;
            m += QStringLiteral("\\%1\\%2\\%3\\%4\\%5\\")
                     .arg(campo(l.local), factor(l.np), factor(l.comprimento), factor(l.largura), factor(l.altura));
        }
        if (m.isEmpty())
            return;
        if (MotorPrecos::EmCentimos(MedicoesArtigo::Total(linhas)) != MotorPrecos::EmCentimos(quantidade.toDouble()))
            ++m_folhasDiferentes;
        registo(QStringLiteral("M|%1\\%2||%3|%4|").arg(capitulo, codigo, quantidade, m));
    }

    QString codigoComponente(qint64 id, bool actividade)
    {
        std::map<qint64, QString> &codigos = actividade ? m_actividades : m_recursos;
        const auto it = codigos.find(id);
        if (it != codigos.end())
            return it->second;
        const QString c = codigoUnico(QStringLiteral("%1%2").arg(actividade ? QLatin1Char('A') : QLatin1Char('R')).arg(id), {});
        codigos[id] = c;
        return c;
    }

    QString codigoCategoria(qint64 categoria)
    {
        const auto it = m_categorias.find(categoria);
        if (it != m_categorias.end())
            return it->second;
        const QString c = codigoUnico(QStringLiteral("PD%1").arg(categoria), {});
        m_categorias[categoria] = c;
        return c;
    }

    QString nomeCategoria(qint64 categoria)
    {
        return m_o.scalar(QStringLiteral("SELECT Nome FROM PrecosDirectos WHERE ID = ?"), {categoria}).toText();
    }

    // Every activity and resource the articles reach, an activity's own lines naming more.
    void componentes()
    {
        // A locked budget of an older layout is read as it stands, without the long texts.
        m_textoLongo = m_o.hasField(QStringLiteral("Actividades"), QStringLiteral("TextoLongo"));
        std::vector<qint64> porFazer;
        for (const auto &[id, codigo] : m_actividades)
            porFazer.push_back(id);
        QSet<qint64> feitas;
        while (!porFazer.empty()) {
            const qint64 id = porFazer.back();
            porFazer.pop_back();
            if (feitas.contains(id))
                continue;
            feitas.insert(id);
            const QString codigo = m_actividades[id];
            db::Recordset rs = m_o.openRecordset(
                QStringLiteral("SELECT Nome, Unidade, %1 FROM Actividades WHERE ID = ?").arg(m_textoLongo ? QStringLiteral("TextoLongo") : QStringLiteral("NULL")),
                {id});
            registo(QStringLiteral("C|%1|%2|%3|%4||0|")
                        .arg(codigo, campo(rs.value(1).toText()), campo(rs.value(0).toText()), escrito(precoComponente(id, true))));
            // The whole text its name was cut from goes as its long text, which a reader takes
            // before the summary.
            texto(codigo, EscritaOrcamento::TextoLongoActividade(rs.value(0).toText(), rs.value(2).toText()));
            QString d;
            for (const MotorPrecos::LinhaActividade &c : m_motor.LinhasActividade(id)) {
                const bool nova = c.actividade && !m_actividades.count(c.componente);
                d += codigoComponente(c.componente, c.actividade) + QStringLiteral("\\1\\") + numero(c.quantidade) + QStringLiteral("\\");
                if (nova)
                    porFazer.push_back(c.componente);
            }
            if (!d.isEmpty())
                registo(QStringLiteral("D|%1|%2|").arg(codigo, d));
        }
        for (const auto &[id, codigo] : m_recursos) {
            db::Recordset rs = m_o.openRecordset(QStringLiteral("SELECT Nome, Unidade, PrecoUnitario, Data, Tipo FROM Recursos WHERE ID = ?"), {id});
            registo(QStringLiteral("C|%1|%2|%3|%4|%5|%6|")
                        .arg(codigo, campo(rs.value(1).toText()), campo(rs.value(0).toText()),
                             escrito(precoComponente(id, false)), dataFicheiro(rs.value(3).toText()),
                             QString::number(tipoBc3(int(rs.value(4).toLong())))));
        }
    }

    void semLugar()
    {
        // The codes that go otherwise than the budget has them (repeated, or with a character the
        // format gives a meaning), the first ones named.
        if (!m_renomeados.isEmpty()) {
            constexpr int kDitos = 30;
            QStringList ditos = m_renomeados.mid(0, kDitos);
            if (m_renomeados.size() > kDitos)
                ditos << QStringLiteral("\u2026");
            m_e.semLugar << Linguagens2::Traduz(16618).arg(m_renomeados.size()).arg(ditos.join(QStringLiteral(", ")));
        }
        if (m_margens)
            m_e.semLugar << Linguagens2::Traduz(13432).arg(m_margens);
        if (!m_categorias.empty())
            m_e.semLugar << Linguagens2::Traduz(13433);
        if (m_folhasDiferentes)
            m_e.semLugar << Linguagens2::Traduz(13434).arg(m_folhasDiferentes);
        if (m_acertos)
            m_e.semLugar << Linguagens2::Traduz(18611).arg(m_acertos);
        if (m_codificacao == Codificacao::Ansi) {
            int fora = 0;
            for (const QChar c : std::as_const(m_texto))
                if (codepage::toWindows1252(c) == '?' && c != QLatin1Char('?'))
                    ++fora;
            if (fora)
                m_e.semLugar << Linguagens2::Traduz(13435).arg(fora);
            m_e.bytes = codepage::toWindows1252(m_texto);
        } else {
            m_e.bytes = m_texto.toUtf8();
        }
    }
};

} // namespace

Exportacao Exporta(db::Database &orcamento, Codificacao codificacao)
{
    Exportacao e;
    Escrita(orcamento, codificacao, e).escreve();
    return e;
}

QString GravaFicheiro(const QString &caminho, const QByteArray &bytes)
{
    const fs::WriteResult escrito = fs::writeWhole(caminho, bytes);
    return escrito ? QString() : FalhaEscrita::Texto(escrito);
}

} // namespace ExportacaoBc3
