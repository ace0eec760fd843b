#pragma once

// A plan nested as deep as a hostile or careless file nests it, linked along its outline: two
// ladders of summaries, each rung a summary holding one task of a day and the next rung, the
// second ladder's rungs each waiting for the first ladder's rung at its height (finish-start).
// Every task of the first ladder is the Monday 14/12/2026; the second's the same day as planned.

#include <QByteArray>

namespace planoprofundo {

inline QByteArray planoEmEscada(int degraus)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">"
                     "<MinutesPerDay>480</MinutesPerDay><FinishDate>2026-12-14T16:00:00</FinishDate><Tasks>";
    int uid = 0;
    const auto tarefa = [&](int nivel, bool resumo, const QByteArray &ligacao) {
        ++uid;
        xml += "<Task><UID>" + QByteArray::number(uid) + "</UID><ID>" + QByteArray::number(uid) + "</ID><Name>T"
               + QByteArray::number(uid) + "</Name><OutlineLevel>" + QByteArray::number(nivel) + "</OutlineLevel>"
               "<Start>2026-12-14T08:00:00</Start><Finish>2026-12-14T16:00:00</Finish><Duration>PT8H0M0S</Duration>"
               "<PercentComplete>0</PercentComplete><Summary>" + QByteArray(resumo ? "1" : "0") + "</Summary>" + ligacao + "</Task>";
    };
    for (int escada = 0; escada < 2; ++escada)
        for (int d = 0; d < degraus; ++d) {
            // The rung at this height of the first ladder is task 2d + 1.
            const QByteArray ligacao = escada == 0 ? QByteArray()
                                                   : "<PredecessorLink><PredecessorUID>" + QByteArray::number(2 * d + 1)
                                                         + "</PredecessorUID><Type>1</Type><LinkLag>0</LinkLag><LagFormat>7</LagFormat></PredecessorLink>";
            tarefa(d + 1, true, ligacao);
            tarefa(d + 2, false, QByteArray());
        }
    return xml + "</Tasks></Project>";
}

} // namespace planoprofundo
