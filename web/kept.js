// The student's kept lines, as the page (in the tab) and a course platform keep them:
// JSON with a tag that says whose they are and in which version. The program is
// deterministic, so typing the lines again restores the run exactly.

const version = 1;

// `shortened`: only the accepted entries were kept, the refused ones left out.
export function format_kept(lines, shortened = false) {
  return JSON.stringify(shortened ? { c2: version, lines, shortened } : { c2: version, lines });
}

// The kept lines and whether they were shortened; null where nothing of ours is kept.
export function parse_kept(text) {
  if (text === null || text === undefined || text === "") return null;
  try {
    const kept = JSON.parse(text);
    if (kept && kept.c2 === version && Array.isArray(kept.lines) &&
        kept.lines.every((line) => typeof line === "string" && !line.includes("\n"))) {
      return { lines: kept.lines, shortened: kept.shortened === true };
    }
  } catch {
    // not ours: said below
  }
  console.warn("The kept work is not this program's, or is damaged: starting afresh.");
  return null;
}
