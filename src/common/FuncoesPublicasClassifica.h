#pragma once

#include <QString>

namespace FuncoesPublicas {

// The trade group an article's description suggests: the group of the first keyword met among
// its words, read left to right up to the last blank (the last word is never read), or the empty
// text. Words compare case-blind, accents kept; a word with punctuation attached matches nothing.
QString ClassificaDescricao(const QString &descricao);

} // namespace FuncoesPublicas
