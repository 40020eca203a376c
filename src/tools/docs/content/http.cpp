// HTTP sheet: seven sections, 40 entries, descriptions only (no entry has an example).
#include "tools/docs/content/content.h"

namespace qb::docs::content {

// Returns the shared table of status codes and headers. As no entry has an example, DocsView makes
// no example labels for it and visibleExampleCount() stays at 0 whatever the search says.
const Sheet& httpSheet() {
  // The code is part of the name, so a search for a number finds it, and also finds entries that
  // mention it in their description. Searching for 304 leaves "304 Not Modified" and
  // "If-None-Match", which sit in two sections, so two cards stay on the page and the command-line
  // tool prints two lines. Codes ascend within each section, and a new one should be placed
  // accordingly, since nothing here sorts them.
  static const Sheet sheet{"doc-http", "/docs/http", {
      {"1xx 信息响应", {
          {"100 Continue", "服务器已收到请求头,客户端可以继续发送请求体。", {}},
          {"101 Switching Protocols", "服务器同意切换协议,例如升级到 WebSocket。", {}},
          {"103 Early Hints", "在最终响应前提前返回 Link 头,便于预加载资源。", {}},
      }},
      {"2xx 成功", {
          {"200 OK", "请求成功,响应体包含所请求的内容。", {}},
          {"201 Created", "资源已创建,通常在 Location 头中给出新资源地址。", {}},
          {"202 Accepted", "请求已接受但尚未处理完成,常用于异步任务。", {}},
          {"204 No Content", "请求成功但没有响应体,常见于删除或更新操作。", {}},
          {"206 Partial Content", "返回了 Range 请求的部分内容,用于断点续传和分段下载。", {}},
      }},
      {"3xx 重定向", {
          {"301 Moved Permanently", "资源已永久迁移到新地址,搜索引擎会更新链接。", {}},
          {"302 Found", "临时重定向,客户端下次仍应使用原地址。", {}},
          {"304 Not Modified", "资源未修改,客户端可直接使用缓存。", {}},
          {"307 Temporary Redirect", "临时重定向,且必须保持原请求方法和请求体。", {}},
          {"308 Permanent Redirect", "永久重定向,且必须保持原请求方法和请求体。", {}},
      }},
      {"4xx 客户端错误", {
          {"400 Bad Request", "请求格式错误或参数无效,服务器无法处理。", {}},
          {"401 Unauthorized", "未认证或认证已失效,需要提供有效凭据。", {}},
          {"403 Forbidden", "已认证但没有访问该资源的权限。", {}},
          {"404 Not Found", "请求的资源不存在。", {}},
          {"405 Method Not Allowed", "资源不支持该请求方法,Allow 头列出可用方法。", {}},
          {"408 Request Timeout", "服务器等待请求超时。", {}},
          {"409 Conflict", "请求与资源的当前状态冲突,例如版本冲突。", {}},
          {"410 Gone", "资源已永久消失,区别于 404。", {}},
          {"413 Content Too Large", "请求体超过服务器允许的大小。", {}},
          {"415 Unsupported Media Type", "服务器不支持请求体的 Content-Type。", {}},
          {"422 Unprocessable Content", "请求格式正确但语义错误,常用于表单校验失败。", {}},
          {"429 Too Many Requests", "请求过于频繁被限流,可参考 Retry-After 头。", {}},
      }},
      {"5xx 服务端错误", {
          {"500 Internal Server Error", "服务器内部出错,无法完成请求。", {}},
          {"501 Not Implemented", "服务器不支持完成请求所需的功能。", {}},
          {"502 Bad Gateway", "网关或代理从上游服务器收到了无效响应。", {}},
          {"503 Service Unavailable", "服务暂时不可用,例如过载或维护中。", {}},
          {"504 Gateway Timeout", "网关或代理等待上游服务器响应超时。", {}},
      }},
      {"常用请求头", {
          {"Authorization", "携带认证凭据,例如 Bearer 令牌或 Basic 认证。", {}},
          {"Content-Type", "说明请求体的媒体类型,例如 application/json。", {}},
          {"Accept", "告诉服务器客户端能接收的响应类型。", {}},
          {"User-Agent", "标识客户端软件及其版本。", {}},
          {"If-None-Match", "携带缓存的 ETag,资源未变时服务器返回 304。", {}},
      }},
      {"常用响应头", {
          {"Cache-Control", "控制缓存策略,例如 no-cache,max-age=3600。", {}},
          {"ETag", "资源版本的标识,用于条件请求和缓存校验。", {}},
          {"Location", "重定向的目标地址或新建资源的地址。", {}},
          {"Set-Cookie", "让客户端保存 Cookie,可设置 HttpOnly,Secure 等属性。", {}},
          {"Access-Control-Allow-Origin", "CORS 响应头,指定允许跨域访问的来源。", {}},
      }},
  }};
  // The caller gets a view of the shared table, not a copy of its 40 entries.
  return sheet;
}

}  // namespace qb::docs::content
