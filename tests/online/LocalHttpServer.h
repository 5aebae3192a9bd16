#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the tests: each path answers with
// a fixed status, headers and body, or with the next of a sequence of
// answers; every request path is recorded in order. Answers can misbehave on
// purpose: stay silent, announce a length they do not send, send no length,
// or trickle their body in slow pieces.

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class LocalHttpServer : public QObject
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        QByteArray location; // sent as the Location header when set
        bool stall = false; // read the request, never answer
        int declaredLength = -1; // Content-Length sent instead of the body's size
        bool omitLength = false; // no Content-Length: the closed connection ends the body
        int pieceDelayMs = 0; // when set, the body goes out in pieces this far apart
        int pieceSize = 64;
        QByteArray reasonPhrase; // sent instead of the status's usual one when set
        int endlessStatusMs = 0; // when set, the status line goes on this long as fast as it is taken, never ending
    };

    LocalHttpServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool listen() { return server.listen(QHostAddress::LocalHost); }
    QByteArray url(const QByteArray& path) const
    {
        return "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + path;
    }

    void set(const QByteArray& path, const Response& response) { routes.insert(path, { response }); }
    // Answers with that body and status 200.
    void set(const QByteArray& path, const QByteArray& body)
    {
        Response response;
        response.body = body;
        set(path, response);
    }
    // Each request takes the next answer; the last one repeats.
    void setSequence(const QByteArray& path, const QList<Response>& responses)
    {
        routes.insert(path, responses);
    }
    void redirect(const QByteArray& path, const QByteArray& location, int status = 302)
    {
        Response response;
        response.status = status;
        response.location = location;
        set(path, response);
    }

    QList<QByteArray> requests;

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& pending = buffers[socket];
        pending += socket->readAll();
        const int end = pending.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        buffers.remove(socket);
        const QByteArray path = requestLine.value(1);
        requests.append(path);

        Response response;
        response.status = 404;
        response.body = "not found";
        // A path with a query that has no route of its own takes the route of the bare path.
        const QByteArray route = routes.contains(path) ? path : path.left(path.indexOf('?'));
        if (routes.contains(route)) {
            QList<Response>& answers = routes[route];
            response = answers.size() > 1 ? answers.takeFirst() : answers.first();
        }
        if (response.stall)
            return;
        if (response.endlessStatusMs > 0) {
            sendEndlessStatus(socket, response.endlessStatusMs);
            return;
        }

        QByteArray answer
            = "HTTP/1.1 " + QByteArray::number(response.status) + " "
            + (response.reasonPhrase.isEmpty() ? reason(response.status) : response.reasonPhrase) + "\r\n";
        answer += "Content-Type: " + response.contentType + "\r\n";
        if (!response.omitLength) {
            const int length = response.declaredLength >= 0 ? response.declaredLength : response.body.size();
            answer += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        if (!response.location.isEmpty())
            answer += "Location: " + response.location + "\r\n";
        answer += "Connection: close\r\n\r\n";
        if (response.pieceDelayMs <= 0) {
            socket->write(answer + response.body);
            socket->disconnectFromHost();
            return;
        }
        socket->write(answer);
        auto* timer = new QTimer(socket);
        auto rest = std::make_shared<QByteArray>(response.body);
        const int pieceSize = response.pieceSize;
        connect(timer, &QTimer::timeout, socket, [socket, timer, rest, pieceSize] {
            socket->write(rest->left(pieceSize));
            rest->remove(0, pieceSize);
            if (rest->isEmpty()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(response.pieceDelayMs);
    }

    void sendEndlessStatus(QTcpSocket* socket, int ms)
    {
        socket->write("HTTP/1.1 200 ");
        auto* until = new QTimer(socket);
        until->setSingleShot(true);
        until->start(ms);
        const auto more = [socket, until] {
            if (!until->isActive()) {
                socket->disconnectFromHost();
                return;
            }
            while (socket->bytesToWrite() < 1 << 20)
                socket->write(QByteArray(1 << 16, 'a'));
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
        }
    }

    QTcpServer server;
    QHash<QByteArray, QList<Response>> routes;
    QHash<QTcpSocket*, QByteArray> buffers;
};
