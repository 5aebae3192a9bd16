/*
 * Gathers what each connection sends until the blank line that ends the request head, then records
 * the path, looks up its route and answers once before closing. All of this runs in signal
 * handlers, so a test gets answers only while its event loop turns. Call listen() before url(),
 * because the port is known only then.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the tests: each path answers with
// a fixed status, headers and body; every request path is recorded in order.
// A path with a query that has no route of its own takes the route of the
// path without the query. A stalling route reads the request and never answers.

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class LocalHttpServer : public QObject
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        QByteArray location; // sent as the Location header when set
        bool stall = false;
    };

    LocalHttpServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // No port is given, so the system picks a free one.
    bool listen() { return server.listen(QHostAddress::LocalHost); }
    QByteArray url(const QByteArray& path) const
    {
        return "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + path;
    }

    // A second call for the same path replaces its response.
    void set(const QByteArray& path, const Response& response) { routes.insert(path, response); }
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
        // A head may arrive in pieces; the buffer keeps them for the next readyRead.
        if (end < 0)
            return;
        // "GET /feed.xml HTTP/1.1" splits into three parts, the path at index 1; value() yields an
        // empty path for a malformed line.
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        // Ends the life of the reference pending, which must not be used below.
        buffers.remove(socket);
        const QByteArray path = requestLine.value(1);
        requests.append(path);

        Response response;
        response.status = 404;
        response.body = "not found";
        const QByteArray withoutQuery = path.left(path.indexOf('?'));
        // The exact path goes first, so "/a?x=1" can have a route apart from "/a".
        if (routes.contains(path))
            response = routes.value(path);
        else if (routes.contains(withoutQuery))
            response = routes.value(withoutQuery);
        // The request is already recorded and the socket stays open, leaving the client waiting.
        if (response.stall)
            return;

        QByteArray answer
            = "HTTP/1.1 " + QByteArray::number(response.status) + " " + reason(response.status) + "\r\n";
        answer += "Content-Type: " + response.contentType + "\r\n";
        answer += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        if (!response.location.isEmpty())
            answer += "Location: " + response.location + "\r\n";
        answer += "Connection: close\r\n\r\n" + response.body;
        socket->write(answer);
        // Closes only after the queued answer is written; disconnected then deletes the socket.
        socket->disconnectFromHost();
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
    QHash<QByteArray, Response> routes;
    QHash<QTcpSocket*, QByteArray> buffers;
};
