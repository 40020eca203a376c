// Git sheet: six sections, 28 entries, every entry with an example; several commands in one example
// are separated by " ; ". Hosts and names are placeholders, and no example throws work away.
#include "tools/docs/content/content.h"

namespace qb::docs::content {

// Returns the one shared, constant table. The two leading strings are its keys: the command-line
// tool looks a sheet up by tool id and reports an error when none is found, and DocsView::forPath
// looks it up by path and returns null, so a change to either string must be matched wherever the
// sheet is asked for.
const Sheet& gitSheet() {
  // The order of sections and entries here is the order on screen and in the command-line output.
  // Some examples are sequences whose order matters: bisect needs start first, then marks the
  // current commit bad and v1.0.0 good, which leaves git the range between them to halve. The tag
  // is pushed by name because a plain push does not send it. In blame, -L 10,20 includes both
  // ends, so it covers eleven lines.
  static const Sheet sheet{"doc-git", "/docs/git", {
      {"配置与初始化", {
          {"git config", "设置用户名,邮箱等配置,--global 作用于当前用户。",
           "git config --global user.name \"Your Name\" ; git config --global user.email \"you@example.com\""},
          {"git init", "在当前目录创建新的 Git 仓库。", "git init my-project"},
          {"git clone", "克隆远程仓库到本地,可指定目录名。", "git clone https://example.com/team/project.git"},
          {"git status", "查看工作区和暂存区的状态。", "git status -s"},
      }},
      {"提交与暂存", {
          {"git add", "把修改加入暂存区,. 表示当前目录下全部修改。", "git add src/main.c ; git add ."},
          {"git commit", "提交暂存区的内容,-m 指定提交说明。", "git commit -m \"fix: handle empty input\""},
          {"git restore", "撤销工作区修改,--staged 把文件移出暂存区。",
           "git restore --staged README.md ; git restore README.md"},
          {"git stash", "临时保存未提交的修改,稍后再恢复。", "git stash push -m \"wip\" ; git stash list ; git stash pop"},
      }},
      {"分支操作", {
          {"git branch", "列出,创建或删除分支,-a 包含远程分支。", "git branch -a ; git branch feature/login"},
          {"git switch", "切换分支,-c 创建并切换。", "git switch -c feature/login ; git switch main"},
          {"git checkout", "切换分支或恢复文件(新版本推荐用 switch / restore)。", "git checkout -b hotfix/typo"},
          {"git merge", "把指定分支合并到当前分支,--no-ff 保留合并提交。", "git switch main ; git merge --no-ff feature/login"},
          {"git rebase", "把当前分支的提交移到目标分支之后,使历史保持线性。", "git rebase main ; git rebase -i HEAD~3"},
          {"git cherry-pick", "把指定提交应用到当前分支。", "git cherry-pick 1a2b3c4"},
      }},
      {"远程仓库", {
          {"git remote", "管理远程仓库地址,-v 显示详细信息。",
           "git remote -v ; git remote add upstream https://example.com/upstream/project.git"},
          {"git fetch", "下载远程更新但不合并,--prune 清理已删除的远程分支。", "git fetch --prune origin"},
          {"git pull", "拉取并合并远程分支,--rebase 以变基代替合并。", "git pull --rebase origin main"},
          {"git push", "推送本地提交到远程,-u 同时设置上游分支。", "git push -u origin feature/login"},
          {"git tag", "给提交打标签,常用于标记版本。", "git tag -a v1.0.0 -m \"release 1.0.0\" ; git push origin v1.0.0"},
      }},
      {"查看历史", {
          {"git log", "查看提交历史,--oneline --graph 显示简洁的分支图。", "git log --oneline --graph -n 20"},
          {"git diff", "比较修改,--staged 比较暂存区与上次提交。", "git diff ; git diff --staged ; git diff main..feature/login"},
          {"git show", "显示某次提交的详情和改动。", "git show HEAD~1 --stat"},
          {"git blame", "逐行显示最后修改者和提交。", "git blame -L 10,20 src/main.c"},
          {"git reflog", "查看 HEAD 的移动记录,可找回误删的提交。", "git reflog -n 10"},
      }},
      {"撤销与回退", {
          {"git reset", "移动分支指针:--soft 保留暂存,--mixed 保留工作区,--hard 全部丢弃。", "git reset --soft HEAD~1"},
          {"git revert", "新建一个提交来撤销指定提交,不改写历史。", "git revert --no-edit HEAD"},
          {"git clean", "删除未跟踪的文件,先用 -n 预览。", "git clean -n ; git clean -nd"},
          {"git bisect", "二分查找引入问题的提交。", "git bisect start ; git bisect bad ; git bisect good v1.0.0"},
      }},
  }};
  // Later calls skip the initialisation and come straight to this line.
  return sheet;
}

}  // namespace qb::docs::content
