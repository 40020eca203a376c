// curl sheet: six sections, 32 entries; every example is one or two curl command lines against
// placeholder hosts (example.com) with placeholder credentials. "-i", "-v", "-L", "--compressed" and
// "-4 / -6" have no example.
#include "tools/docs/content/content.h"

namespace qb::docs::content {

// Builds the table on the first call and hands out the same object from then on. A function-local
// static is initialised once, even when two threads call together, and it does not depend on the
// start-up order of other source files. DocsView relies on the stable addresses: it stores
// pointers to sections and items and compares them with the ones that search returns.
const Sheet& curlSheet() {
  // An entry is name, description and example; {} leaves the example empty, and DocsView::build
  // then makes no example label. The command-line tool prints title, name and description on one
  // tab-separated line, so a tab or line break in any of them would split the record, while the
  // example is not printed and may span lines. "\n" is a real break between two commands, as in
  // "-b / -c", whereas "\\n" in "-w" shows a backslash and an n, which curl itself turns into a
  // line break.
  static const Sheet sheet{"doc-curl", "/docs/curl", {
      {"基础请求", {
          {"GET(默认)", "不带参数时发送 GET 请求并输出响应体。", "curl https://api.example.com/users"},
          {"-X", "指定请求方法,例如 PUT,DELETE,PATCH。", "curl -X DELETE https://api.example.com/users/42"},
          {"-d", "发送请求体数据,默认使用 POST 和表单编码。", "curl -d \"name=alice&age=30\" https://api.example.com/users"},
          {"--data-urlencode", "对数据做 URL 编码后发送。",
           "curl --data-urlencode \"q=hello world\" https://api.example.com/search"},
          {"-F", "以 multipart/form-data 提交表单,@ 表示上传文件。",
           "curl -F \"file=@report.pdf\" -F \"title=月报\" https://api.example.com/upload"},
          {"-G", "把 -d 的数据拼到 URL 查询串中,改用 GET 发送。",
           "curl -G -d \"page=2\" -d \"size=20\" https://api.example.com/users"},
      }},
      {"请求头与内容类型", {
          {"-H", "添加自定义请求头,可多次使用。",
           "curl -H \"Accept: application/json\" -H \"X-Request-Id: 123\" https://api.example.com/users"},
          {"JSON 请求", "设置 Content-Type 为 application/json 并发送 JSON 请求体。",
           "curl -H \"Content-Type: application/json\" -d '{\"name\":\"alice\"}' https://api.example.com/users"},
          {"-u", "使用 Basic 认证,格式为 用户名:密码。", "curl -u demo:password https://api.example.com/private"},
          {"-A", "设置 User-Agent 请求头。", "curl -A \"Mozilla/5.0 (demo)\" https://example.com"},
          {"-e", "设置 Referer 请求头。", "curl -e https://example.com/home https://example.com/page"},
          {"-b / -c", "发送 Cookie / 把响应中的 Cookie 保存到文件。",
           "curl -c cookies.txt https://example.com/login\ncurl -b cookies.txt https://example.com/profile"},
      }},
      {"响应控制", {
          {"-i", "在输出中包含响应头。", {}},
          {"-I", "只发送 HEAD 请求,查看响应头。", "curl -I https://example.com"},
          {"-v", "显示详细的请求和响应过程,便于调试。", {}},
          {"-w", "请求结束后按格式输出状态码,耗时等信息。",
           "curl -s -o /dev/null -w \"%{http_code} %{time_total}\\n\" https://example.com"},
          {"-L", "自动跟随 3xx 重定向。", {}},
          {"--compressed", "请求压缩响应并自动解压。", {}},
          {"-D", "把响应头保存到文件,- 表示输出到标准输出。", "curl -D headers.txt -o body.html https://example.com"},
      }},
      {"认证与令牌", {
          {"Bearer Token", "在 Authorization 头中携带 Bearer 令牌。",
           "curl -H \"Authorization: Bearer YOUR_TOKEN\" https://api.example.com/me"},
          {"--oauth2-bearer", "直接指定 OAuth 2.0 Bearer 令牌。", "curl --oauth2-bearer YOUR_TOKEN https://api.example.com/me"},
          {"--cacert / -k", "指定 CA 证书 / 跳过证书校验(仅调试)。",
           "curl --cacert ca.pem https://internal.example.com\ncurl -k https://localhost:8443"},
          {"--cert / --key", "使用客户端证书和私钥进行双向 TLS 认证。",
           "curl --cert client.pem --key client.key https://mtls.example.com"},
      }},
      {"网络与调试", {
          {"--connect-timeout / -m", "连接超时秒数 / 整个请求的最长耗时。",
           "curl --connect-timeout 5 -m 30 https://example.com"},
          {"--retry", "失败时自动重试指定次数。", "curl --retry 3 --retry-delay 2 https://example.com"},
          {"-x", "通过代理服务器发送请求。", "curl -x http://proxy.example.com:8080 https://example.com"},
          {"--resolve", "把域名解析到指定 IP,绕过 DNS。", "curl --resolve example.com:443:127.0.0.1 https://example.com"},
          {"-4 / -6", "只使用 IPv4 / 只使用 IPv6。", {}},
          {"--limit-rate", "限制传输速度。", "curl --limit-rate 100K -O https://example.com/big.iso"},
      }},
      {"下载与续传", {
          {"-O / -o", "按远程文件名保存 / 保存为指定文件名。",
           "curl -O https://example.com/file.zip\ncurl -o latest.zip https://example.com/file.zip"},
          {"-C -", "自动从断点处继续下载。", "curl -C - -O https://example.com/big.iso"},
          {"--parallel", "并行下载多个地址(-Z 为简写)。",
           "curl --parallel -O https://example.com/a.zip -O https://example.com/b.zip"},
      }},
  }};
  // Returning a reference is valid only because the table is static; with an automatic variable it
  // would dangle as soon as the function ended.
  return sheet;
}

}  // namespace qb::docs::content
