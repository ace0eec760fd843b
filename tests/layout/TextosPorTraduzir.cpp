#include "layout/TextosPorTraduzir.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "layout/FixtureJanelas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/spell/SpellChecker.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// The text table in every language, to tell a text left in Portuguese from one that reads the
// same in both (a name, an abbreviation).
class TabelaIdiomas
{
public:
    TabelaIdiomas()
    {
        const float antes = IdiomaActual;
        for (int idioma = 1; idioma <= 4; ++idioma) {
            IdiomaActual = float(idioma);
            Linguagens2::CarregaTextos();
            for (int n = 1; n <= Linguagens2::UltimaEntrada; ++n) {
                const QString t = normaliza(Linguagens2::Traduz(n));
                if (t.isEmpty())
                    continue;
                m_textos[idioma].insert(n, t);
                if (idioma == 1)
                    m_porPortugues[t].append(n);
                m_existe[idioma].insert(t);
                for (auto it = palavraTabela().globalMatch(t); it.hasNext();)
                    m_palavras[idioma].insert(it.next().captured().toCaseFolded());
            }
        }
        IdiomaActual = antes;
        Linguagens2::CarregaTextos();
    }

    // A text as compared: without access-key marks, spaces at the ends or a closing colon.
    static QString normaliza(QString t)
    {
        t.remove(QLatin1Char('&'));
        t = t.simplified();
        while (t.endsWith(QLatin1Char(':')))
            t = t.chopped(1).trimmed();
        return t;
    }

    // The entry whose Portuguese text is texto and reads otherwise in idioma; 0 when the text
    // is not the Portuguese of any, or is what some entry gives in idioma too.
    int portuguesPorTraduzir(const QString &texto, int idioma) const
    {
        const QString t = normaliza(texto);
        if (m_existe[idioma].contains(t))
            return 0;
        const QList<int> numeros = m_porPortugues.value(t);
        return numeros.isEmpty() ? 0 : numeros.front();
    }

    // Whether some entry gives texto in idioma.
    bool existe(const QString &texto, int idioma) const { return m_existe[idioma].contains(normaliza(texto)); }

    QString texto(int numero, int idioma) const { return m_textos[idioma].value(numero); }

    // Whether some entry of idioma has the word (of three letters or more), in any case: a word the
    // language shares with Portuguese ("Saldo", "Semana" in Spanish) reads alike for that reason.
    bool temPalavra(const QString &palavra, int idioma) const { return m_palavras[idioma].contains(palavra.toCaseFolded()); }

    static const QRegularExpression &palavraTabela()
    {
        static const QRegularExpression palavra(QStringLiteral("\\p{L}{3,}"));
        return palavra;
    }

private:
    QHash<QString, QList<int>> m_porPortugues;
    QHash<int, QString> m_textos[5];
    QSet<QString> m_existe[5];
    QSet<QString> m_palavras[5];
};

// What a window shows of its data rather than in words of its own, and so the same in every
// language: the names its records carry, months as the program writes them (labels in the
// regional settings' language, dates in the interface language) and figures.
class DadosMostrados
{
public:
    explicit DadosMostrados(const QStringList &nomesGuardados)
    {
        for (const QString &n : nomesGuardados)
            m_nomes.insert(TabelaIdiomas::normaliza(n).toCaseFolded());
        const QLocale regiao = FuncoesPublicas::regionalSettings();
        const float antes = IdiomaActual;
        for (int idioma = 1; idioma <= 4; ++idioma) {
            IdiomaActual = float(idioma);
            const QLocale interface = Linguagens2::LocalIdioma();
            for (int m = 1; m <= 12; ++m) {
                QStringList nomes{FuncoesPublicas::TextoMes(QDate(2000, m, 1)).section(QLatin1Char('/'), 0, 0)};
                // QLocale() is what a window that formats a date on its own reads.
                for (const QLocale &local : {regiao, interface, QLocale()})
                    for (const QLocale::FormatType forma : {QLocale::ShortFormat, QLocale::LongFormat})
                        nomes << local.monthName(m, forma) << local.standaloneMonthName(m, forma);
                for (QString n : nomes) {
                    if (n.endsWith(QLatin1Char('.')))
                        n.chop(1);
                    m_meses[idioma].insert(n.toCaseFolded());
                }
            }
        }
        IdiomaActual = antes;
    }

    // Whether texto, in idioma's window, is a stored name or a date: its words all month names of
    // the regional settings or of idioma, with a day or a year ("nov./2026", "jan/2025"). A month
    // name alone is a caption, to be worded by the text table.
    bool eDado(const QString &texto, int idioma) const
    {
        if (m_nomes.contains(TabelaIdiomas::normaliza(texto).toCaseFolded()))
            return true;
        static const QRegularExpression palavra(QStringLiteral("\\p{L}+"));
        static const QRegularExpression separadores(QStringLiteral("^[\\d\\s./,-]*$"));
        static const QRegularExpression algarismo(QStringLiteral("\\d"));
        QString resto = texto;
        bool mes = false;
        for (auto it = palavra.globalMatch(texto); it.hasNext();) {
            const QString p = it.next().captured();
            if (!m_meses[idioma].contains(p.toCaseFolded()))
                return false;
            mes = true;
            resto.replace(p, QString());
        }
        return mes && resto.contains(algarismo) && separadores.match(resto).hasMatch();
    }

    // The words of texto without its figures: "total: 37 748,24" gives "total:".
    static QString semFiguras(const QString &texto)
    {
        static const QRegularExpression figura(
            QStringLiteral("(?<![\\p{L}\\d])[-+\\x{2212}]?\\d(?:[\\d.,'\\x{00A0}\\x{202F} ]*\\d)?%?(?![\\p{L}\\d])"));
        return QString(texto).replace(figura, QString()).simplified();
    }

    // Whether the word is a month's name in idioma's window, as eDado reads one.
    bool eMes(const QString &palavra, int idioma) const { return m_meses[idioma].contains(palavra.toCaseFolded()); }

private:
    QSet<QString> m_nomes;
    QSet<QString> m_meses[5];
};

// A text without the firm's stored texts it holds as whole words.
class SemGuardados
{
public:
    // The stored texts a cell may hold beside others ("Betões do Vale, Lda. | FF 9/2026"), longest
    // first; a short one ("mês", a unit) would pass any word that happens to be it.
    explicit SemGuardados(const QStringList &guardados)
    {
        for (const QString &g : guardados)
            if (const QString t = g.simplified().toCaseFolded(); t.size() >= 5)
                m_partes << t;
        m_partes.removeDuplicates();
        std::sort(m_partes.begin(), m_partes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    }

    // The text as written, its case kept where folding keeps its length.
    QString operator()(const QString &texto) const
    {
        QString escrito = texto.simplified();
        QString resto = escrito.toCaseFolded();
        if (resto.size() != escrito.size())
            escrito = resto;
        for (const QString &g : m_partes) {
            for (qsizetype i = resto.indexOf(g); i >= 0; i = resto.indexOf(g, i)) {
                const qsizetype fim = i + g.size();
                const bool inteira = (i == 0 || !resto.at(i - 1).isLetterOrNumber()) && (fim == resto.size() || !resto.at(fim).isLetterOrNumber());
                if (!inteira) {
                    ++i;
                    continue;
                }
                resto.replace(i, g.size(), QStringLiteral(" "));
                escrito.replace(i, g.size(), QStringLiteral(" "));
            }
        }
        return escrito;
    }

private:
    QStringList m_partes;
};

// The spelling dictionaries of the four languages the program installs, loaded once.
class Dicionarios
{
public:
    static const Dicionarios &todos()
    {
        static const Dicionarios d;
        return d;
    }

    const spell::SpellChecker *de(int idioma) const { return idioma >= 1 && idioma <= 4 ? m_dic[idioma].get() : nullptr; }
    QStringList emFalta() const { return m_emFalta; }

private:
    Dicionarios()
    {
        // No list of the user's words: only the dictionaries' own count.
        const QString semListaPessoal = QDir::temp().filePath(QStringLiteral("brevantix-sem-lista-pessoal"));
        const std::initializer_list<const char *> nomes[5] = {{}, {"pt_PT"}, {"en_GB", "en_US"}, {"es_ES", "es"}, {"fr_FR", "fr"}};
        for (int idioma = 1; idioma <= 4; ++idioma) {
            for (const char *nome : nomes[idioma])
                if (!m_dic[idioma] && spell::SpellChecker::hasDictionary(QString::fromLatin1(nome)))
                    m_dic[idioma] = std::make_unique<spell::SpellChecker>(QString::fromLatin1(nome), semListaPessoal);
            if (!m_dic[idioma])
                m_emFalta << QString::fromLatin1(*nomes[idioma].begin());
        }
    }

    std::unique_ptr<spell::SpellChecker> m_dic[5];
    QStringList m_emFalta;
};

// The texts that read in Portuguese in every language, each with its reason.
struct TextoListado
{
    QString texto;
    QString razao;
};

const QList<TextoListado> &textosListados()
{
    static const QList<TextoListado> listados = {
#include "layout/TextosPortuguesesListados.inc"
    };
    return listados;
}

} // namespace

QStringList textosPorTraduzir(const TextosJanelas &textos, const QStringList &nomesGuardados)
{
    static const QRegularExpression letra(QStringLiteral("[A-Za-zÀ-ÿ]{2,}"));
    const TabelaIdiomas tabela;
    const DadosMostrados dados(nomesGuardados);
    QStringList falhas;
    for (auto janela = textos.cbegin(); janela != textos.cend(); ++janela) {
        QHash<QString, QString> emPortugues;
        for (const auto &t : janela.value().value(1))
            emPortugues.insert(t.chave, t.texto);
        for (auto idioma = janela.value().cbegin(); idioma != janela.value().cend(); ++idioma) {
            if (idioma.key() == 1)
                continue;
            for (const auto &t : idioma.value()) {
                if (dados.eDado(t.texto, idioma.key()))
                    continue;
                const QString onde = QStringLiteral("%1 (%2): %3").arg(janela.key(), nomeIdioma(idioma.key()), t.chave);
                const QString palavras = DadosMostrados::semFiguras(t.texto);
                if (const int n = tabela.portuguesPorTraduzir(t.texto, idioma.key()))
                    falhas << QStringLiteral("%1 shows \"%2\", which reads \"%3\" in its language").arg(onde, t.texto, tabela.texto(n, idioma.key()));
                else if (t.legenda && emPortugues.value(t.chave) == t.texto && palavras.contains(letra)
                         && !tabela.existe(t.texto, idioma.key()) && !tabela.existe(palavras, idioma.key()))
                    falhas << QStringLiteral("%1 shows \"%2\" as the Portuguese window does").arg(onde, t.texto);
            }
        }
    }
    return falhas;
}

QStringList textosGuardados(const QString &pasta)
{
    QStringList textos;
    QDirIterator ficheiros(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (ficheiros.hasNext()) {
        const QString caminho = ficheiros.next();
        // A plan's texts (its tasks' names) are the elements' words.
        if (caminho.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) {
            QFile plano(caminho);
            if (plano.open(QIODevice::ReadOnly))
                for (QXmlStreamReader xml(&plano); !xml.atEnd();)
                    if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
                        textos << xml.text().toString();
            continue;
        }
        try {
            db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            for (const QString &tabela : base.tableNames()) {
                db::Recordset rs = base.openTable(tabela);
                for (; !rs.eof(); rs.moveNext())
                    for (int i = 0; i < rs.fieldCount(); ++i)
                        if (const db::Value v = rs.value(i); v.type() == db::Value::Type::Text && !v.toText().trimmed().isEmpty())
                            textos << v.toText();
            }
        } catch (const std::exception &) {
            // Not a database: a settings file, a journal, a document.
        }
    }
    textos.removeDuplicates();
    return textos;
}

QStringList escritosPorTraduzir(const TextosJanelas &textos, const QStringList &guardados)
{
    const QRegularExpression &palavra = TabelaIdiomas::palavraTabela();
    const TabelaIdiomas tabela;
    const DadosMostrados dados(guardados);
    const SemGuardados semGuardados(guardados);
    // Whether every word of three letters or more of texto, once the stored texts are taken out, is
    // one the language has in its own texts or a month's name.
    const auto soPalavrasConhecidas = [&](const QString &texto, int idioma) {
        const QString resto = semGuardados(texto);
        for (auto it = palavra.globalMatch(resto); it.hasNext();) {
            const QString p = it.next().captured();
            if (!tabela.temPalavra(p, idioma) && !dados.eMes(p, idioma))
                return false;
        }
        return true;
    };
    QStringList falhas;
    for (auto janela = textos.cbegin(); janela != textos.cend(); ++janela) {
        QHash<QString, QString> emPortugues;
        for (const auto &t : janela.value().value(1))
            emPortugues.insert(t.chave, t.texto);
        for (auto idioma = janela.value().cbegin(); idioma != janela.value().cend(); ++idioma) {
            if (idioma.key() == 1)
                continue;
            for (const auto &t : idioma.value()) {
                const QString palavras = DadosMostrados::semFiguras(t.texto);
                if (emPortugues.value(t.chave) != t.texto || !palavras.contains(palavra) || dados.eDado(t.texto, idioma.key())
                    || tabela.existe(t.texto, idioma.key()) || tabela.existe(palavras, idioma.key()) || soPalavrasConhecidas(t.texto, idioma.key()))
                    continue;
                falhas << QStringLiteral("%1 (%2): %3 shows \"%4\" as the Portuguese window does")
                              .arg(janela.key(), nomeIdioma(idioma.key()), t.chave, t.texto);
            }
        }
    }
    return falhas;
}

namespace {

// A word without its accents and its case, as two spellings of it compare.
QString semAcentos(const QString &palavra)
{
    QString base;
    for (const QChar c : palavra.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            base += c;
    return base.toCaseFolded();
}

// The Portuguese words of texto in idioma's window, as palavrasPortuguesas says.
QStringList portuguesas(const QString &texto, int idioma, const TabelaIdiomas &tabela, const DadosMostrados &dados)
{
    const spell::SpellChecker *portugues = Dicionarios::todos().de(1);
    const spell::SpellChecker *lingua = Dicionarios::todos().de(idioma);
    QStringList palavras;
    if (!portugues || !lingua || idioma == 1)
        return palavras;
    for (const spell::Word &w : spell::wordsToCheck(texto)) {
        qsizetype letras = 0;
        for (const QChar c : w.text)
            letras += c.isLetter() ? 1 : 0;
        if (letras < 3 || !portugues->check(w.text) || lingua->check(w.text) || tabela.temPalavra(w.text, idioma) || dados.eMes(w.text, idioma))
            continue;
        palavras << w.text;
    }
    // A heading written in capitals is read too: a word of four letters or more (shorter ones are
    // abbreviations) that the language neither knows nor writes in its texts, Portuguese as it
    // stands or once its accents are put right ("VERSÔES" for "VERSÕES").
    static const QRegularExpression maiusculas(QStringLiteral("(?<![\\p{L}\\d])\\p{Lu}{4,}(?![\\p{L}\\d])"));
    for (auto it = maiusculas.globalMatch(texto); it.hasNext();) {
        const QString p = it.next().captured();
        if (lingua->check(p) || tabela.temPalavra(p, idioma) || dados.eMes(p, idioma) || palavras.contains(p))
            continue;
        bool portuguesa = portugues->check(p);
        if (!portuguesa) {
            const QString base = semAcentos(p);
            const QStringList sugeridas = portugues->suggest(p);
            portuguesa = std::any_of(
                sugeridas.cbegin(), sugeridas.cend(), [&](const QString &s) { return semAcentos(s) == base && !lingua->check(s); });
        }
        if (portuguesa)
            palavras << p;
    }
    return palavras;
}

} // namespace

QStringList palavrasPortuguesas(const QString &texto, int idioma)
{
    static const TabelaIdiomas tabela;
    static const DadosMostrados dados({});
    return portuguesas(texto, idioma, tabela, dados);
}

QList<InspeccaoJanela::TextoMostrado> textosMenu(const QMenu &menu)
{
    QList<InspeccaoJanela::TextoMostrado> textos;
    for (const QAction *a : menu.actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString chave = QStringLiteral("%1 > %2").arg(menu.objectName(), a->objectName().isEmpty() ? a->text() : a->objectName());
        const QString texto = QString(a->text()).remove(QLatin1Char('&')).simplified();
        if (!texto.isEmpty())
            textos.append({chave, texto, true});
        if (const QString dica = a->toolTip().simplified(); !dica.isEmpty() && dica != texto)
            textos.append({chave + QStringLiteral(" (tip)"), dica, true});
        if (a->menu())
            textos << textosMenu(*a->menu());
    }
    return textos;
}

void juntaPergunta(QList<InspeccaoJanela::TextoMostrado> &textos, const ui::ScriptedDialogHost::Question &pergunta)
{
    const QString tipo = ui::ScriptedDialogHost::kindName(pergunta.kind);
    if (!pergunta.title.trimmed().isEmpty())
        textos.append({QStringLiteral("%1's title").arg(tipo), pergunta.title.simplified(), true});
    if (!pergunta.text.trimmed().isEmpty())
        textos.append({tipo, pergunta.text.simplified(), true});
}

QStringList dicionariosEmFalta()
{
    return Dicionarios::todos().emFalta();
}

QStringList textosEmPortugues(const TextosJanelas &textos, const QStringList &guardados, Lidos *lidos)
{
    if (const QStringList faltam = dicionariosEmFalta(); !faltam.isEmpty())
        return {QStringLiteral("no spelling dictionary to tell Portuguese words by: %1").arg(faltam.join(QStringLiteral(", ")))};
    const TabelaIdiomas tabela;
    const DadosMostrados dados(guardados);
    const SemGuardados semGuardados(guardados);
    // A listed text that ends in "…" stands for every text it begins.
    QSet<QString> listados;
    QStringList comecos;
    for (const TextoListado &l : textosListados()) {
        const QString t = TabelaIdiomas::normaliza(l.texto);
        if (t.endsWith(QChar(0x2026)))
            comecos << t.chopped(1);
        else
            listados.insert(t);
    }
    const auto listado = [&](const QString &normal) {
        return listados.contains(normal) || listados.contains(DadosMostrados::semFiguras(normal))
               || std::any_of(comecos.cbegin(), comecos.cend(), [&](const QString &c) { return normal.startsWith(c); });
    };
    // A path or a file's name is the firm's folders' and files' own ("…/pessoal/carvelo.aval").
    static const QRegularExpression caminho(
        QStringLiteral("\\S*[/\\\\]\\S*|[\\p{L}\\d_-]+\\.[\\p{L}\\d]{2,5}(?![\\p{L}\\d])"));
    // A text many windows show (a status strip's, a menu's) is read once a language.
    QHash<QString, QStringList> vistos[5];
    QStringList falhas;
    for (auto janela = textos.cbegin(); janela != textos.cend(); ++janela) {
        for (auto idioma = janela.value().cbegin(); idioma != janela.value().cend(); ++idioma) {
            if (lidos) {
                lidos->janelas[idioma.key()] += 1;
                lidos->textos[idioma.key()] += int(idioma.value().size());
            }
            if (idioma.key() == 1)
                continue;
            for (const auto &t : idioma.value()) {
                QHash<QString, QStringList> &visto = vistos[std::clamp(idioma.key(), 0, 4)];
                auto lido = visto.constFind(t.texto);
                if (lido == visto.cend()) {
                    const QString normal = TabelaIdiomas::normaliza(t.texto);
                    const bool passa = listado(normal) || dados.eDado(t.texto, idioma.key());
                    lido = visto.insert(t.texto, passa ? QStringList()
                                                       : portuguesas(semGuardados(QString(t.texto).replace(caminho, QStringLiteral(" "))),
                                                                     idioma.key(), tabela, dados));
                }
                const QStringList &palavras = *lido;
                if (!palavras.isEmpty())
                    falhas << QStringLiteral("%1 (%2): %3 shows \"%4\", in Portuguese (%5)")
                                  .arg(janela.key(), nomeIdioma(idioma.key()), t.chave, t.texto, palavras.join(QStringLiteral(", ")));
            }
        }
    }
    return falhas;
}

namespace {

// A word as compared: without case and without the punctuation around it.
QString palavraComparada(const QString &palavra)
{
    static const QRegularExpression pontuacao(QStringLiteral("^[\\p{P}]+|[\\p{P}]+$"));
    const QString p = QString(palavra).remove(pontuacao).toCaseFolded();
    return p.isEmpty() ? palavra.toCaseFolded() : p;
}

} // namespace

TextosImpressos::TextosImpressos(const QStringList &guardados)
{
    for (const QString &g : guardados) {
        QStringList palavras = g.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (palavras.isEmpty() || g.simplified().size() < 5)
            continue;
        for (QString &p : palavras)
            p = palavraComparada(p);
        const int t = int(m_textos.size());
        for (int i = 0; i < palavras.size(); ++i)
            m_lugares[palavras[i]].append({t, i});
        m_textos.append(palavras);
    }
}

QStringList TextosImpressos::semGuardados(const QStringList &linhas) const
{
    QList<QStringList> palavras;
    QSet<QString> impressas;
    for (const QString &l : linhas) {
        QStringList ps = l.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        palavras.append(ps);
        for (const QString &p : ps)
            impressas.insert(palavraComparada(p));
    }
    // Whether every word of the text is printed: one whose words are not is not what the line holds.
    QHash<int, bool> todaImpressa;
    const auto impressa = [&](int t) {
        auto it = todaImpressa.constFind(t);
        if (it == todaImpressa.cend())
            it = todaImpressa.insert(t, std::all_of(m_textos[t].cbegin(), m_textos[t].cend(),
                                                    [&](const QString &p) { return impressas.contains(p); }));
        return *it;
    };
    QStringList resto;
    for (const QStringList &ps : std::as_const(palavras)) {
        QStringList comparadas;
        for (const QString &p : ps)
            comparadas << palavraComparada(p);
        QList<bool> dado(ps.size(), false);
        for (int i = 0; i < ps.size();) {
            int maior = 0;
            for (const auto &[t, inicio] : m_lugares.value(comparadas[i])) {
                const QStringList &texto = m_textos[t];
                int n = 0;
                while (i + n < ps.size() && inicio + n < texto.size() && comparadas[i + n] == texto[inicio + n])
                    ++n;
                if (n > maior && impressa(t))
                    maior = n;
            }
            if (maior >= 2 || (maior == 1 && ps.size() == 1)) {
                for (int k = i; k < i + maior; ++k)
                    dado[k] = true;
                i += maior;
            } else {
                ++i;
            }
        }
        QStringList proprias;
        for (int i = 0; i < ps.size(); ++i)
            if (!dado[i])
                proprias << ps[i];
        resto << proprias.join(QLatin1Char(' '));
    }
    return resto;
}
