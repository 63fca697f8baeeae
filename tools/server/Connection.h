#pragma once
// The request handlers of cpp-httplib never see their socket, yet the failure
// modes must close a connection without a reply or hold it open. The socket is
// found again by its two port numbers (unique among our loopback connections).
namespace server {

// The connected socket whose local and remote ports are these, or -1.
int FindConnectionSocket(int localPort, int remotePort);
// Whether the client has closed its end.
bool PeerHasClosed(int fd);
// Ends the connection without a reply: whatever the library writes afterwards goes nowhere.
void DropConnection(int fd);

}  // namespace server
