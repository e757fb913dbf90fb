// What the tests' loopback servers share: listening on a free port, and serving the
// course-platform package's files as a platform does.

// Starts `server` on a free loopback port and gives its origin.
export async function listen(server) {
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return `http://127.0.0.1:${server.address().port}`;
}

// Answers `path` from the package's `files` (a Map of name to bytes, as read_zip gives
// them) under /package/, and the browser's own request for an icon; false for any other.
export function serve_package_file(files, path, response) {
  if (path === "/favicon.ico") {
    response.writeHead(204).end();
    return true;
  }
  const name = path.replace(/^\/package\//, "");
  if (!path.startsWith("/package/") || !files.has(name)) return false;
  const type = name.endsWith(".xml") ? "application/xml" : "text/html; charset=utf-8";
  response.writeHead(200, { "content-type": type }).end(files.get(name));
  return true;
}
