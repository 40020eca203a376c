// Linux sheet: seven sections, 33 entries, every entry with an example. File names, users and hosts
// are placeholders; nothing here deletes without asking or changes the system when run as written.
#include "tools/docs/content/content.h"

namespace qb::docs::content {

// Returns the shared table, built on first use. The texts are UTF-8 and the view decodes them as
// such, so the Chinese strings must stay in that encoding when this source is edited and compiled.
// The shell examples are only displayed; nothing in the view or the command-line tool runs them.
const Sheet& linuxSheet() {
  // Details of the examples carry meaning and should survive edits. uniq drops only adjacent
  // duplicates, so sort has to come before it. In chmod 644 the 6 is 4 + 2, read and write for the
  // owner, and each 4 is read only for group and others. find counts age in whole days, so -mtime
  // +7 starts at eight full days. The slash after project/ makes rsync copy the contents rather
  // than the directory itself. ping -c 4 and top -b -n 1 end by themselves, while tail -f runs
  // until it is interrupted.
  static const Sheet sheet{"doc-linux", "/docs/linux", {
      {"文件与目录", {
          {"ls", "列出目录内容,-l 详细信息,-a 含隐藏文件,-h 易读大小。", "ls -lah"},
          {"cd / pwd", "切换目录 / 显示当前所在目录。", "cd /var/log ; pwd"},
          {"cp / mv / rm", "复制,移动(重命名),删除文件,-r 作用于目录,-i 操作前确认。",
           "cp -i notes.txt notes.bak ; mv -i notes.bak archive/ ; rm -i old.log"},
          {"mkdir / touch", "创建目录(-p 自动创建上级) / 创建空文件或更新时间戳。", "mkdir -p project/src ; touch project/README.md"},
          {"find", "按名称,类型,时间等条件查找文件。", "find . -name \"*.log\" -mtime +7"},
          {"ln -s", "创建符号链接(软链接)。", "ln -s /opt/app/releases/1.2.0 current"},
      }},
      {"查看与编辑文件", {
          {"cat / less", "输出整个文件 / 分页查看大文件(q 退出)。", "cat README.md ; less app.log"},
          {"head / tail", "查看文件开头或结尾,tail -f 持续跟踪新内容。", "head -n 20 app.log ; tail -f app.log"},
          {"vim", "编辑器:i 插入,esc 后 :wq 保存退出,:q! 不保存退出。", "vim notes.txt"},
          {"wc", "统计行数,单词数和字节数。", "wc -l app.log"},
      }},
      {"文本处理三剑客", {
          {"grep", "按模式搜索文本,-r 递归,-n 显示行号,-i 忽略大小写。", "grep -rn \"TODO\" src/"},
          {"sed", "流编辑器,常用于按行替换和截取。", "sed -n '1,10p' app.log ; sed 's/foo/bar/g' input.txt"},
          {"awk", "按列处理文本,-F 指定分隔符。", "awk -F, '{print $1, $3}' data.csv"},
          {"sort / uniq", "排序 / 去除相邻重复行,uniq -c 统计次数。", "sort access.log | uniq -c | sort -rn | head"},
          {"cut / tr", "按分隔符截取字段 / 替换或删除字符。", "cut -d: -f1 /etc/passwd ; echo \"hello\" | tr a-z A-Z"},
      }},
      {"进程与系统", {
          {"ps / top / htop", "查看进程快照 / 实时查看进程和资源占用。", "ps aux | grep nginx ; top -b -n 1 | head -20"},
          {"kill", "向进程发送信号,默认 TERM,-9 强制结束。", "sleep 60 & kill %1"},
          {"systemctl", "管理 systemd 服务:启动,停止,查看状态。", "systemctl status sshd ; systemctl list-units --type=service"},
          {"df / du", "查看磁盘分区用量 / 统计目录占用空间。", "df -h ; du -sh ./*"},
          {"free / uptime", "查看内存使用 / 运行时长和平均负载。", "free -h ; uptime"},
          {"uname / lsb_release", "查看内核信息 / 发行版信息。", "uname -a ; lsb_release -a"},
      }},
      {"权限与用户", {
          {"chmod", "修改权限,数字形式 r=4 w=2 x=1,或用 u+x 这样的符号形式。", "chmod 644 notes.txt ; chmod u+x deploy.sh"},
          {"chown", "修改文件的所有者和所属组,-R 递归。", "sudo chown demo:demo notes.txt"},
          {"sudo / su", "以管理员身份执行命令 / 切换到其他用户。", "sudo -l ; su - demo"},
          {"useradd / passwd", "创建用户(-m 同时创建主目录) / 设置密码。", "sudo useradd -m demo ; sudo passwd demo"},
      }},
      {"网络", {
          {"ip / ifconfig", "查看网卡和 IP 地址(ifconfig 为旧工具)。", "ip addr show ; ip route"},
          {"curl / wget", "发送 HTTP 请求 / 下载文件。", "curl -I https://example.com ; wget https://example.com/file.zip"},
          {"ss / netstat", "查看监听端口和网络连接。", "ss -tlnp ; netstat -an | grep 8080"},
          {"ping / traceroute", "测试连通性 / 跟踪数据包经过的路由。", "ping -c 4 example.com ; traceroute example.com"},
          {"scp / rsync", "通过 SSH 复制文件 / 增量同步目录。",
           "scp notes.txt user@example.com:/tmp/ ; rsync -avz project/ user@example.com:/srv/project/"},
          {"ssh", "远程登录服务器,-p 指定端口,-i 指定私钥。", "ssh -p 2222 user@example.com"},
      }},
      {"打包与压缩", {
          {"tar", "打包或解包,-c 创建,-x 解开,-z 用 gzip 压缩或解压,-f 指定文件。", "tar -czf backup.tar.gz project/ ; tar -tzf backup.tar.gz"},
          {"zip / unzip", "压缩为 zip / 解压,-d 指定目标目录。", "zip -r project.zip project/ ; unzip project.zip -d restored/"},
      }},
  }};
  // The table is const, so no caller can change entries that an open view still points to.
  return sheet;
}

}  // namespace qb::docs::content
