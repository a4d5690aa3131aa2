// What services and providers answer with.
#pragma once

#include "platform/net/url_request.h"
#include "platform/reactive/subject.h"

namespace lumora {

// One answer of a web service.
struct QELWSResponse {
    QByteArray data;
    // The header fields, in the server's own letter case.
    HttpHeaders meta;
    bool isFromCache = false;
};

// Carries numbers from 0 to 1, and completes at 1.
using ProgressSubject = Subject<float>;

// A request's result beside its progress. The request starts when `requestSignal` is subscribed to.
template<typename T>
struct QELServiceResponse {
    Signal<T> requestSignal;
    Signal<float> progressSignal = Signal<float>::never();
};

// "QELServouce" 1: bytes that do not make the object that was asked for.
Error serviceParseError();

} // namespace lumora
