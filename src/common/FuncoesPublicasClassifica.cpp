/*
 * Guesses the trade group of an article by looking the words of its description up in a fixed
 * keyword table. The table is written as one string of keywords per group; the first call turns it
 * into a hash from folded keyword to group name, which later calls share. Keywords and description
 * words must go through the same folding, or they would not meet in the hash.
 */
#include "common/FuncoesPublicasClassifica.h"

#include <QHash>

namespace FuncoesPublicas {

namespace {

struct GrupoOficio
{
    const char *grupo;
    // Split without trimming: a blank beside a '|' would become part of the keyword, which could
    // then never match, since descriptions are cut at blanks.
    const char *palavras; // separated by '|'
};

// The keywords are Portuguese whatever the interface language: they are read from the firm's
// own article descriptions, and the groups are the names the groups tables hold.
constexpr GrupoOficio kOficios[] = {
    {"movimento de terras", "movimento|movimentação|escavação|desmatação|aterro"},
    {"demolições", "demolição|demolições|remoção|desmonte|corte"},
    {"estruturas", "betão|armado|varão|cofragem|laje|fundações|sapatas|vigas|dilatação"},
    {"estruturas metálicas", "metálica|metálicas|perfis|sandwish"},
    {"pavimentos térreos", "enrocamento|massame"},
    {"alvenarias", "alvenaria|tijolo|blocos"},
    {"cantarias", "cantarias|peitoril|peitoris|soleira|soleiras|granito|lioz|vidraço|moleanos|pedra|bancada|bancadas"},
    {"rebocos e estuques", "emboço|reboco|estuque"},
    {"rev. coberturas", "telha|telhado|cobertura|terraço|pendentes|caleira|rufos|seixo|ripa"},
    {"rev. paredes", "azulejo|etics|cappoto"},
    {"rev. pavimentos", "betonilha|betonilhas|mosaico|vinílico|soalho|tapete|tapetes"},
    {"isolamentos e impermeabilizações",
     "isolamento|térmico|impermeablização|poliestireno|roofmate|lã|dreno|manga|manta|geotêxtil"},
    {"estores", "estore|estores|cortinas|blackout"},
    {"pinturas", "pintura|envernizamento|tinta"},
    {"divisórias e tectos falsos", "falso|falsos|divisória|divisórias|cartonado|pladur|amovíveis"},
    {"carpintarias",
     "madeira|porta|portas|rodapé|lambrim|mdf|MDF|aglomerado|folheado|fenólico|armário|armários|balcão"},
    {"serralharias", "serralharia|alumínio|caixilharia|janela|janelas|portão|portões|guarda|guardas|corrimão"},
    {"vidros e espelhos", "vidro|envidraçado|temperado|laminado"},
    {"aparelhos sanitários",
     "loiça|louça|sanitário|sanitária|sanita|sanitas|lavatório|lavatórios|bidés|bidé|banheira|sanitários|torneira|torneiras"},
    {"inst. águas, esgotos e gás",
     "caixa|caixas|tubagem|PVC|fundido|sifão|válvula|válvulas|incêndio|gás|águas|esgotos|coletor|colector|ramal|ramais"},
    {"arranjos exteriores", "lancil|lancis|guia|calçada|lajetas|pavê|vedação|betuminoso"},
};

// Case folding over all of Unicode keeps accents: "BETÃO" folds to "betão", "betao" stays apart.
QString dobra(const QString &palavra)
{
    return palavra.toCaseFolded();
}

const QHash<QString, QString> &tabelaOficios()
{
    // Built on the first call and constant from then on; C++ guards the initialisation of a local
    // static against concurrent first calls.
    static const QHash<QString, QString> tabela = [] {
        QHash<QString, QString> t;
        for (const GrupoOficio &g : kOficios) {
            const QString grupo = QString::fromUtf8(g.grupo);
            // insert replaces an earlier value, so a keyword listed under two groups would go to
            // the later one; "mdf" and "MDF" fold to one key of the same group.
            for (const QString &p : QString::fromUtf8(g.palavras).split(QLatin1Char('|')))
                t.insert(dobra(p), grupo);
        }
        return t;
    }();
    return tabela;
}

} // namespace

QString ClassificaDescricao(const QString &descricao)
{
    const QHash<QString, QString> &tabela = tabelaOficios();
    QString resto = descricao;
    // With "Parede de tijolo furado", "Parede" and "de" miss, "tijolo" gives "alvenarias" and the
    // rest is not looked at.
    for (qsizetype branco = resto.indexOf(QLatin1Char(' ')); !resto.isEmpty() && branco >= 0;
         branco = resto.indexOf(QLatin1Char(' '))) {
        const QString palavra = resto.left(branco);
        resto = resto.mid(branco + 1);
        // Two blanks in a row yield an empty word, which is no key, so the search goes on.
        const auto it = tabela.constFind(dobra(palavra));
        if (it != tabela.cend())
            return it.value();
    }
    return {};
}

} // namespace FuncoesPublicas
