#include "sim/simdeframer.h"

#include "sim/simwords.h"

void SimDeframer::feed(const QByteArray &bytes)
{
    for (const char ch : bytes) {
        const quint8 b = quint8(ch);
        if (!m_inFrame) {
            if (b == SimWords::FRAME_FLAG)
                startFrame();
            else
                ++m_dropped;
            continue;
        }
        if (m_escape) {
            m_escape = false;
            if (b != SimWords::FRAME_ESCAPE && b != SimWords::FRAME_FLAG) {
                m_wire.append(ch);
                breakFrame(QStringLiteral("escape before 0x%1").arg(b, 2, 16, QLatin1Char('0')));
                continue;
            }
            m_wire.append(ch);
            m_frame.append(ch);
        } else if (b == SimWords::FRAME_ESCAPE) {
            m_wire.append(ch);
            m_escape = true;
            continue;
        } else if (b == SimWords::FRAME_FLAG) {
            breakFrame(QStringLiteral("unescaped 0x7e inside a frame"));
            startFrame();
            continue;
        } else {
            m_wire.append(ch);
            m_frame.append(ch);
        }
        if (m_frame.size() > 4 && m_frame.size() == quint8(m_frame.at(4)) + 7) {
            Piece piece;
            piece.complete = true;
            piece.frame = m_frame;
            piece.wire = m_wire;
            m_pieces.append(piece);
            m_inFrame = false;
            m_frame.clear();
            m_wire.clear();
        }
    }
}

QList<SimDeframer::Piece> SimDeframer::take()
{
    QList<Piece> pieces;
    pieces.swap(m_pieces);
    return pieces;
}

void SimDeframer::reset()
{
    m_pieces.clear();
    m_frame.clear();
    m_wire.clear();
    m_inFrame = false;
    m_escape = false;
    m_dropped = 0;
}

void SimDeframer::startFrame()
{
    m_inFrame = true;
    m_escape = false;
    m_frame = QByteArray(1, char(SimWords::FRAME_FLAG));
    m_wire = m_frame;
}

void SimDeframer::breakFrame(const QString &problem)
{
    Piece piece;
    piece.frame = m_frame;
    piece.wire = m_wire;
    piece.problem = problem;
    m_pieces.append(piece);
    m_inFrame = false;
    m_escape = false;
    m_frame.clear();
    m_wire.clear();
}
