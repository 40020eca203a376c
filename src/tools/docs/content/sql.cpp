// SQL sheet: six sections, 32 entries, every entry with an example on tables such as users and orders.
#include "tools/docs/content/content.h"

namespace qb::docs::content {

// Returns the shared table, which lives until the program ends. Several examples spell out a rule
// that the description only names. HAVING filters whole groups: orders of 600 and 500 give a total
// of 1100 and pass the limit of 1000, although neither order would pass alone. COUNT(*) counts
// rows and COUNT(email) skips nulls, so five users, one without an email, give 5 and 4. LIMIT 10
// OFFSET 20 returns rows 21 to 30, the third page of ten, and needs its ORDER BY for the pages to
// be stable.
const Sheet& sqlSheet() {
  // Longer statements use "\n" and leading spaces inside the literal, which the view keeps because
  // its example label shows plain text. The same setting lets comparisons such as created_at <
  // '...' appear as typed instead of being taken for markup. The self join is a LEFT JOIN so that
  // an employee without a manager still appears. HAVING repeats SUM(amount) because not every
  // database accepts the alias total there. ON CONFLICT with EXCLUDED is the PostgreSQL and SQLite
  // form of an upsert; other databases write it differently.
  static const Sheet sheet{"doc-sql", "/docs/sql", {
      {"查询基础", {
          {"SELECT", "从表中查询指定列,* 表示全部列。", "SELECT id, name, email FROM users;"},
          {"WHERE", "按条件过滤行,可用 AND / OR / NOT 组合条件。",
           "SELECT * FROM users WHERE age >= 18 AND status = 'active';"},
          {"ORDER BY", "按一列或多列排序,ASC 升序(默认),DESC 降序。",
           "SELECT * FROM orders ORDER BY created_at DESC, id ASC;"},
          {"LIMIT / OFFSET", "限制返回行数并跳过前若干行,常用于分页。",
           "SELECT * FROM orders ORDER BY id LIMIT 10 OFFSET 20;"},
          {"DISTINCT", "去除结果中的重复行。", "SELECT DISTINCT city FROM users;"},
      }},
      {"聚合与分组", {
          {"COUNT", "计数,COUNT(*) 含 NULL,COUNT(col) 忽略 NULL。",
           "SELECT COUNT(*), COUNT(email) FROM users;"},
          {"SUM / AVG", "求和 / 求平均值,忽略 NULL。", "SELECT SUM(amount), AVG(amount) FROM orders;"},
          {"MIN / MAX", "求最小值 / 最大值,也适用于日期和字符串。",
           "SELECT MIN(created_at), MAX(created_at) FROM orders;"},
          {"GROUP BY", "按列分组,每组输出一行聚合结果。",
           "SELECT user_id, COUNT(*) AS order_count FROM orders GROUP BY user_id;"},
          {"HAVING", "对分组后的结果过滤,可使用聚合函数。",
           "SELECT user_id, SUM(amount) AS total FROM orders GROUP BY user_id HAVING SUM(amount) > 1000;"},
      }},
      {"连接查询", {
          {"INNER JOIN", "内连接,只返回两表都匹配的行。",
           "SELECT u.name, o.amount FROM users u INNER JOIN orders o ON o.user_id = u.id;"},
          {"LEFT JOIN", "左连接,保留左表全部行,右表无匹配时为 NULL。",
           "SELECT u.name, o.id FROM users u LEFT JOIN orders o ON o.user_id = u.id;"},
          {"RIGHT JOIN", "右连接,保留右表全部行,左表无匹配时为 NULL。",
           "SELECT u.name, o.id FROM users u RIGHT JOIN orders o ON o.user_id = u.id;"},
          {"FULL OUTER JOIN", "全外连接,保留两侧全部行(MySQL 不支持,用 UNION 模拟)。",
           "SELECT u.name, o.id FROM users u FULL OUTER JOIN orders o ON o.user_id = u.id;"},
          {"CROSS JOIN", "交叉连接,返回两表行的笛卡尔积。", "SELECT s.size, c.color FROM sizes s CROSS JOIN colors c;"},
          {"自连接", "同一张表与自身连接,需用别名区分。",
           "SELECT e.name, m.name AS manager FROM employees e LEFT JOIN employees m ON e.manager_id = m.id;"},
      }},
      {"子查询与集合", {
          {"标量子查询", "返回单个值的子查询,可用在列表或条件中。",
           "SELECT name, (SELECT COUNT(*) FROM orders o WHERE o.user_id = u.id) AS order_count FROM users u;"},
          {"EXISTS", "子查询有结果即为真,适合判断是否存在关联行。",
           "SELECT * FROM users u WHERE EXISTS (SELECT 1 FROM orders o WHERE o.user_id = u.id);"},
          {"IN (子查询)", "值在子查询结果集中即匹配。",
           "SELECT * FROM users WHERE id IN (SELECT user_id FROM orders WHERE amount > 500);"},
          {"UNION / UNION ALL", "合并两个查询结果,UNION 去重,UNION ALL 保留重复。",
           "SELECT email FROM users UNION SELECT email FROM subscribers;"},
      }},
      {"增删改", {
          {"INSERT", "插入一行或多行数据。",
           "INSERT INTO users (name, email) VALUES ('Alice', 'alice@example.com'), ('Bob', 'bob@example.com');"},
          {"INSERT ... SELECT", "把查询结果插入另一张表。",
           "INSERT INTO orders_archive (id, user_id, amount) SELECT id, user_id, amount FROM orders WHERE created_at < '2020-01-01';"},
          {"UPDATE", "修改满足条件的行,务必带上 WHERE。",
           "UPDATE users SET status = 'inactive' WHERE last_login < '2023-01-01';"},
          {"DELETE", "删除满足条件的行,不带 WHERE 会删除全部行。",
           "DELETE FROM sessions WHERE expires_at < CURRENT_TIMESTAMP;"},
          {"UPSERT", "插入时遇到主键或唯一键冲突则改为更新(语法因数据库而异)。",
           "INSERT INTO users (id, email) VALUES (1, 'alice@example.com')\nON CONFLICT (id) DO UPDATE SET email = EXCLUDED.email;"},
      }},
      {"建表与约束", {
          {"CREATE TABLE", "创建新表并定义列和类型。",
           "CREATE TABLE users (\n  id INTEGER PRIMARY KEY,\n  name VARCHAR(100) NOT NULL,\n  created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP\n);"},
          {"PRIMARY KEY", "主键,唯一且非空,每张表最多一个。",
           "CREATE TABLE tags (id INTEGER, name TEXT, PRIMARY KEY (id));"},
          {"FOREIGN KEY", "外键,引用另一张表的主键以保证引用完整性。",
           "CREATE TABLE orders (\n  id INTEGER PRIMARY KEY,\n  user_id INTEGER REFERENCES users(id) ON DELETE CASCADE\n);"},
          {"UNIQUE / CHECK", "UNIQUE 保证列值不重复,CHECK 限制取值范围。",
           "CREATE TABLE accounts (\n  email TEXT UNIQUE,\n  balance NUMERIC CHECK (balance >= 0)\n);"},
          {"CREATE INDEX", "为常用查询列建索引以加快检索。", "CREATE INDEX idx_orders_user_id ON orders (user_id);"},
          {"ALTER TABLE", "修改表结构:增加,删除或重命名列。", "ALTER TABLE users ADD COLUMN phone VARCHAR(20);"},
          {"DROP / TRUNCATE", "DROP 删除整张表,TRUNCATE 清空数据但保留表结构。",
           "DROP TABLE IF EXISTS tmp_import;\nTRUNCATE TABLE tmp_staging;"},
      }},
  }};
  // Sections and items keep their addresses between calls, which code that identifies them by
  // pointer depends on.
  return sheet;
}

}  // namespace qb::docs::content
