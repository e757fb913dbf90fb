// What the tests put on the page's window, or find there on a host page, to watch a run.
interface Window {
  axe: { run(context: Document, options: object): Promise<{ violations: { id: string; nodes: { target: string[] }[] }[] }> };
  c2_heard: [string, string][];
  c2_before: { log: string; program: string; field?: string } | null;
  c2_planted: unknown;
  c2_handler: unknown;
  c2_violations: unknown[];
  scorm_calls: string[][];
  commits_began: string[];
  lms: { cmi: { core: { lesson_status: string; score: { raw: string } }; student_preference: { language: string } } };
}
